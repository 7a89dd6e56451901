/*
 * Builds the read statements of the desk's three printed documents as lists of SQL lines, each
 * narrowed to the one key it prints.
 */
#include "desk/documentstore.h"

#include "core/querytext.h"

QStringList EntryTicketSql(int movement)
{
    return {QStringLiteral("SELECT vw_jegynyomtat.*,tulajdonos.tulajdonos"),
            QStringLiteral("FROM vw_jegynyomtat,tulajdonos"),
            QStringLiteral("WHERE vw_jegynyomtat.mozgas = %1;").arg(movement)};
}

QStringList ReceiptSql(int order)
{
    QStringList lines = {QStringLiteral("SELECT * FROM vw_rendeles"), QStringLiteral("WHERE (rendeles > 0)"),
                         QStringLiteral("ORDER BY rendeles, rendeles_sor;")};
    // The order key is not formatted into the base lines: SetWhere puts the order's condition on
    // the statement's WHERE line instead.
    SetWhere(lines, QStringLiteral("rendeles = %1").arg(order), true);
    return lines;
}

QStringList SingleUseTicketSql(int ticket)
{
    return {QStringLiteral("SELECT vw_egyszeri.*,tulajdonos.tulajdonos"),
            QStringLiteral("FROM vw_egyszeri,tulajdonos"),
            QStringLiteral("WHERE vw_egyszeri.egyszeri = %1;").arg(ticket)};
}
