#pragma once

#include <QDate>

class QWidget;

// The cash desk, its entry types and the traffic log.
void ShowCashDesk(QWidget* owner, const QDate& first, const QDate& last);
void ShowCashTypes(QWidget* owner);
void ShowTrafficLog(QWidget* owner);
