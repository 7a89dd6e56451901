/*
 * Builds the SQL text of the list reports as string lists, one line per element. Each query starts
 * from fixed lines. NarrowedTo adds a key condition to the WHERE line through AppendWhere, unless
 * the key is -1. WithPeriod then replaces the :pd1 and :pd2 markers in the text with date literals
 * from DateToSql, so the dates go in as text and are not bound parameters. The cash and traffic
 * queries put their dates in directly.
 */
#include "reports/reportstore.h"

#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

namespace {

// The WHERE line narrowed to one key of the column unless the key is -1.
QStringList NarrowedTo(QStringList lines, const QString& column, int key)
{
    // For example, guestKey 42 on column ugyfel adds " AND (ugyfel = 42)", while -1 leaves every
    // row in.
    if (key != -1)
        AppendWhere(lines, QStringLiteral(" AND (%1 = %2)").arg(column).arg(key));
    return lines;
}

// The period parameters pd1 (from) and pd2 (to) filled in as date literals.
QStringList WithPeriod(QStringList lines, const QDate& first, const QDate& last)
{
    // Every marker in every line is replaced, and lines without one stay as they are.
    for (QString& line : lines)
        line.replace(QStringLiteral(":pd1"), DateToSql(false, first))
            .replace(QStringLiteral(":pd2"), DateToSql(false, last));
    return lines;
}

} // namespace

QStringList PassReportSql(int guestKey)
{
    // The WHERE line with ugyfel > 0 gives the narrowing a condition to extend, since this query
    // has no period.
    return NarrowedTo({QStringLiteral("SELECT * FROM vw_ugyfeljegy"), QStringLiteral("WHERE (ugyfel > 0)"),
                       QStringLiteral("ORDER BY kartya, jegy_nev, lejarat;")},
                      QStringLiteral("ugyfel"), guestKey);
}

QStringList UsageSql(int guestKey, const QDate& first, const QDate& last)
{
    return WithPeriod(NarrowedTo({QStringLiteral("SELECT * FROM vw_felhasznal"),
                                  QStringLiteral("WHERE (datum BETWEEN :pd1 AND :pd2)"),
                                  QStringLiteral("ORDER BY mozgas;")},
                                 QStringLiteral("ugyfel"), guestKey),
                      first, last);
}

QStringList UsageSummarySql(int guestKey, const QDate& first, const QDate& last)
{
    // The db count per ticket name and day is what the summary layout's quantity field and sums
    // read.
    return WithPeriod(
        NarrowedTo({QStringLiteral("SELECT"), QStringLiteral(" jegy_nev, datum, COUNT(*)/1 db"),
                    QStringLiteral("FROM vw_felhasznal"),
                    QStringLiteral("WHERE (datum BETWEEN :pd1 AND :pd2)"),
                    QStringLiteral("GROUP BY jegy_nev,datum"), QStringLiteral("ORDER BY datum,jegy_nev;")},
                   QStringLiteral("ugyfel"), guestKey),
        first, last);
}

QStringList UsageByGuestSql(int ticketTypeKey, const QDate& first, const QDate& last)
{
    // This query is narrowed on the jegy column by the ticket type key, not by a guest.
    return WithPeriod(
        NarrowedTo({QStringLiteral("SELECT"), QStringLiteral("  ugyfel,"), QStringLiteral("  kartya,"),
                    QStringLiteral("  ugyfel_nev,"), QStringLiteral("  jegy_nev,"),
                    QStringLiteral("  COUNT(*) /1 alkalom"), QStringLiteral("FROM vw_felhasznal"),
                    QStringLiteral("WHERE (datum BETWEEN :pd1 AND :pd2)"),
                    QStringLiteral("GROUP BY ugyfel,kartya,ugyfel_nev,jegy_nev"),
                    QStringLiteral("ORDER BY jegy_nev,ugyfel_nev;")},
                   QStringLiteral("jegy"), ticketTypeKey),
        first, last);
}

QStringList CashReportSql(const QDate& first, const QDate& last)
{
    // Both dates go straight into the CALL text, so there are no markers to fill.
    return {
        QStringLiteral("CALL sp_nyomkassza(%1,%2);").arg(DateToSql(false, first), DateToSql(false, last))};
}

QString VenueName()
{
    // Only the first row of the tulajdonos table is read.
    return SqlStr(QStringLiteral("SELECT tulajdonos FROM tulajdonos LIMIT 1;"), QString());
}

QStringList TrafficLogReportSql(QStringList listSql, const QDate& first, const QDate& last)
{
    // The caller's own query, taken by value, keeps its conditions and gets the period added to
    // its WHERE line and its order set to mozgas.
    AppendWhere(listSql, QStringLiteral(" AND (datum BETWEEN %1 AND %2)")
                             .arg(DateToSql(false, first), DateToSql(false, last)));
    SetOrderBy(listSql, QStringLiteral("mozgas"));
    return listSql;
}
