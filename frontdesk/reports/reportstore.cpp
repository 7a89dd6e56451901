#include "reports/reportstore.h"

#include "core/querytext.h"
#include "core/sqltext.h"

QStringList CashReportSql(const QDate& first, const QDate& last)
{
    return {
        QStringLiteral("CALL sp_nyomkassza(%1,%2);").arg(DateToSql(false, first), DateToSql(false, last))};
}

QStringList TrafficLogReportSql(QStringList listSql, const QDate& first, const QDate& last)
{
    AppendWhere(listSql, QStringLiteral(" AND (datum BETWEEN %1 AND %2)")
                             .arg(DateToSql(false, first), DateToSql(false, last)));
    SetOrderBy(listSql, QStringLiteral("mozgas"));
    return listSql;
}
