#pragma once

#include <QDate>
#include <QStringList>

// The queries the period reports are filled from.

// The till entries of the period (both days included) from sp_nyomkassza;
// a result-set procedure, read with a plain (not prepared) statement.
QStringList CashReportSql(const QDate& first, const QDate& last);
// The traffic list's own query kept with its conditions, narrowed to the
// period and put in movement order.
QStringList TrafficLogReportSql(QStringList listSql, const QDate& first, const QDate& last);
