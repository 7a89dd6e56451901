#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The traffic log's statements.

// Today's movements in movement order.
QStringList TrafficListSql();
// Today's movements or every one, narrowed to the rows whose document
// number, guest or item contains the text.
QString TrafficCondition(bool todayOnly, const QString& search = QString());
// Reverses a 'B' or 'S' movement, one booking unit (core/booking.h), and
// returns the key of the reversing movement. A movement of another type or
// one reversed already (by another desk too) is refused by the database.
int ReverseMovement(int movement, const QString& user, QSqlDatabase db = MainConnection());
