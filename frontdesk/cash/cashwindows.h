#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The cash desk "Kassza" over the period, both days included.
void ShowCashDesk(QWidget* owner, const QDate& first, const QDate& last);
// The cash types "Kassza típusok", standing on startCode. A selectable list
// returns the accepted type's code; otherwise, or when closed, empty text.
QString ShowCashTypes(QWidget* owner, const QString& startCode = QString(), bool selectable = false);
// The traffic log "Forgalom böngésző", today's movements first.
void ShowTrafficLog(QWidget* owner);
