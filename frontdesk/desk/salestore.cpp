/*
 * Builds the SQL text that reads an order's header, lines and product list, and runs the order's
 * procedures and updates on a connection that defaults to the main one. Order, guest and line keys
 * go into the statements as integers, and user names go through QuoteSql. NewOrder reads the new
 * key back with a second statement on the same db it called the procedure on. PayOrder books the
 * order through Book and then collects the tickets the booking issued for the order's lines.
 */
#include "desk/salestore.h"

#include "core/booking.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

QStringList OrderHeaderSql(int order)
{
    // The guest is left-joined, so an order whose guest row is missing still returns its header,
    // with a null name and discount.
    return {QStringLiteral("SELECT rendeles.*,ugyfel.ugyfel_nev,ugyfel.kedvezmeny"),
            QStringLiteral("FROM rendeles"),
            QStringLiteral("LEFT JOIN ugyfel ON (rendeles.ugyfel = ugyfel.ugyfel)"),
            QStringLiteral("WHERE rendeles.rendeles = %1;").arg(order)};
}

QStringList OrderLinesSql(int order)
{
    // ORDER BY 1 sorts by the view's first column.
    return {QStringLiteral("SELECT * "), QStringLiteral("FROM vw_rendeles_sor"),
            QStringLiteral("WHERE rendeles = %1").arg(order), QStringLiteral("ORDER BY 1;")};
}

QStringList ProductListSql()
{
    // Rows with termek of 0 or less never reach the list. The empty-text search condition uses the
    // same test.
    return {QStringLiteral("SELECT * "), QStringLiteral("FROM vw_termek"), QStringLiteral("WHERE termek > 0"),
            QStringLiteral("ORDER BY termek_nev;")};
}

QString ProductView(bool cashSaleGuest)
{
    return cashSaleGuest ? QStringLiteral("vw_csaktermek") : QStringLiteral("vw_termek");
}

QString ProductSearchCondition(const QString& text)
{
    // An empty text gives the same filter as ProductListSql's WHERE clause, so clearing the search
    // shows the full list again.
    if (text.isEmpty())
        return QStringLiteral("(termek > 0)");
    return LikeFilter(QStringLiteral("termek_nev;jegy_nev"), text, false);
}

double LinePrice(double price, bool discountAllowed, double discountPercent)
{
    // A zero or negative discount leaves the price as it is. For example, a price of 1000 with a
    // 10 percent discount gives (1 - 10/100) * 1000 = 900.
    if (discountAllowed && discountPercent > 0)
        return (1 - discountPercent / 100) * price;
    return price;
}

int NewOrder(int guest, const QString& user, QSqlDatabase db)
{
    ExecSql(QStringLiteral("CALL sp_ujrendeles(%1,%2);").arg(guest).arg(QuoteSql(user)), db);
    // The key is read on the same db the procedure ran on, because it is left in the session
    // variable @ovix_rendeles.
    return SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), 0, db);
}

int ContinuedOrder(int guest, QSqlDatabase db)
{
    // MAX over no rows gives NULL, and the 0 passed here is what the header documents for "none".
    return SqlInt(
        QStringLiteral("SELECT MAX(rendeles) FROM rendeles WHERE (torolve = 'N') AND (konyvelve = 'N') "
                       "AND (ugyfel = %1);")
            .arg(guest),
        0, db);
}

void AddOrderLine(int order, int product, double price, const QString& user, QSqlDatabase db)
{
    // Each call adds exactly one line.
    ExecSql(QStringLiteral("CALL sp_ujsor(%1,%2,1,%3,'',%4);")
                .arg(order)
                .arg(product)
                .arg(FloatToSql(price), QuoteSql(user)),
            db);
}

void RemoveOrderLine(int line, QSqlDatabase db)
{
    ExecSql(QStringLiteral("CALL sp_sortorol(%1);").arg(line), db);
}

void DiscardOrder(int order, QSqlDatabase db)
{
    // An order another desk has booked meanwhile is paid: it stays.
    ExecSql(QStringLiteral("UPDATE rendeles SET torolve = 'I' WHERE (rendeles = %1) AND (konyvelve = 'N');")
                .arg(order),
            db);
}

PaidOrder PayOrder(int order, const QString& user, QSqlDatabase db)
{
    // One procedure books the order, writes its cash entries, grants the
    // passes and issues the tickets in one transaction: a failure anywhere
    // leaves the order unpaid, and a payment whose answer was lost is
    // answered by its first run.
    const QSqlRecord answer =
        Book(QStringLiteral("sp_fizet_kulcs"), {QString::number(order), QuoteSql(user)}, db);
    // The key comes from the procedure's answer row, not from the argument, and that key is what
    // the ticket query uses.
    PaidOrder paid{answer.value(QStringLiteral("rendeles")).toInt(), {}};
    // Tickets are reached through the movement rows tied to the order's lines and are sorted by
    // their own key.
    QSqlQuery tickets = OpenQuery(
        QStringLiteral("SELECT e.egyszeri FROM egyszeri e JOIN mozgas m ON (m.mozgas = e.mozgas) "
                       "JOIN rendeles_sor rs ON (rs.rendeles_sor = m.rendeles_sor) WHERE rs.rendeles = %1 "
                       "ORDER BY e.egyszeri;")
            .arg(paid.order),
        db);
    while (tickets.next())
        paid.tickets.append(tickets.value(0).toInt());
    return paid;
}

bool IsOrderBooked(int order, QSqlDatabase db)
{
    // Any value other than "I" counts as not booked, including a missing row, which yields the
    // empty default.
    return SqlStr(QStringLiteral("SELECT konyvelve FROM rendeles WHERE rendeles = %1;").arg(order), QString(),
                  db) == QLatin1String("I");
}
