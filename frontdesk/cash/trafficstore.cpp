/*
 * Builds the SQL text of the traffic log and reverses a movement. TrafficListSql returns the
 * statement as separate select, where and order lines, TrafficCondition supplies a replacement
 * WHERE body for the same view, and ReverseMovement books the reversal through a stored procedure
 * on the given connection.
 */
#include "cash/trafficstore.h"

#include "core/booking.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

QStringList TrafficListSql()
{
    return {QStringLiteral("SELECT * FROM vw_mozgas"), QStringLiteral("WHERE (datum = CURDATE())"),
            QStringLiteral("ORDER BY 1;")};
}

QString TrafficCondition(bool todayOnly, const QString& search)
{
    // Today's rows when todayOnly is set, otherwise every row with a positive movement key.
    const QString base = todayOnly ? QStringLiteral("(datum = CURDATE())") : QStringLiteral("(mozgas > 0)");
    // The document number is built by the view in the client's character set.
    return base +
           LikeFilter(QStringLiteral("CONVERT(mozgasstr USING latin2);ugyfel_nev;tetel"), search, true);
}

int ReverseMovement(int movement, const QString& user, QSqlDatabase db)
{
    return Book(QStringLiteral("sp_storno_kulcs"), {QString::number(movement), QuoteSql(user)}, db)
        .value(QStringLiteral("mozgas"))
        .toInt();
}
