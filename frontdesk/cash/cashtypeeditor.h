#pragma once

#include <QString>

class QWidget;

// The cash type editor "Kassza típus": creates (empty code) or edits one
// type; returns its code, or empty text when cancelled.
QString EditCashType(QWidget* owner, const QString& code);
