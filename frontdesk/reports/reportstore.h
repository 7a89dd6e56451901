#pragma once

#include <QDate>
#include <QStringList>

// The queries the list reports are filled from. A guest or ticket type key
// of -1 means all of them.

// The passes that guests hold, in card order.
QStringList PassReportSql(int guestKey);
// Each use of a pass within the period (both days included), in the order
// of recording.
QStringList UsageSql(int guestKey, const QDate& first, const QDate& last);
// The uses of the period counted per day and ticket type.
QStringList UsageSummarySql(int guestKey, const QDate& first, const QDate& last);
// The uses of the period counted per ticket type and guest.
QStringList UsageByGuestSql(int ticketTypeKey, const QDate& first, const QDate& last);

// The till entries of the period (both days included) from sp_nyomkassza;
// a result-set procedure, read with a plain (not prepared) statement.
QStringList CashReportSql(const QDate& first, const QDate& last);
// The venue's name (the owner's row), printed on every list report.
QString VenueName();

// The traffic list's own query kept with its conditions, narrowed to the
// period and put in movement order.
QStringList TrafficLogReportSql(QStringList listSql, const QDate& first, const QDate& last);
