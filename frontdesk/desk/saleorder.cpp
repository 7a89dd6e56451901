/*
 * Builds the SQL texts of the sale page and runs the writes of an order on the main connection. An
 * order starts from NewOrder or ContinuedOrder, its lines change through AddOrderLine and
 * RemoveOrderLine, and BookOrder or DiscardOrder ends it. Keys made by a procedure are read from a
 * session variable right after the CALL, on the same connection.
 */
#include "desk/saleorder.h"

#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

QStringList OrderHeaderSql(int order)
{
    return {QStringLiteral("SELECT rendeles.*,ugyfel.ugyfel_nev,ugyfel.kedvezmeny"),
            QStringLiteral("FROM rendeles"),
            QStringLiteral("LEFT JOIN ugyfel ON (rendeles.ugyfel = ugyfel.ugyfel)"),
            QStringLiteral("WHERE rendeles.rendeles = %1;").arg(order)};
}

QStringList OrderLinesSql(int order)
{
    return {QStringLiteral("SELECT * "), QStringLiteral("FROM vw_rendeles_sor"),
            QStringLiteral("WHERE rendeles = %1").arg(order), QStringLiteral("ORDER BY 1;")};
}

QStringList ProductListSql()
{
    return {QStringLiteral("SELECT * "), QStringLiteral("FROM vw_termek"), QStringLiteral("WHERE termek > 0"),
            QStringLiteral("ORDER BY termek_nev;")};
}

QString ProductSearchCondition(const QString& text)
{
    // An empty text gives the same condition as ProductListSql's WHERE, so every product is
    // listed.
    if (text.isEmpty())
        return QStringLiteral("(termek > 0)");
    return LikeFilter(QStringLiteral("termek_nev;jegy_nev"), text, false);
}

double LinePrice(double price, bool discountAllowed, double discountPercent)
{
    // Example: price 1000 with a 15 percent discount gives 0.85 × 1000 = 850. A discount of zero
    // or less, or discountAllowed false, leaves 1000.
    if (discountAllowed && discountPercent > 0)
        return (1 - discountPercent / 100) * price;
    return price;
}

QString GuestCard(int guest)
{
    return SqlStr(QStringLiteral("SELECT kartya FROM ugyfel WHERE ugyfel = %1;").arg(guest), QString());
}

int NewOrder(int guest, const QString& user)
{
    ExecSql(QStringLiteral("CALL sp_ujrendeles(%1,%2);").arg(guest).arg(QuoteSql(user)));
    // The session variable is per connection, so it holds this call's order key.
    return SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), 0);
}

int ContinuedOrder(int guest)
{
    // MAX takes the highest key, which makes this the newest of the guest's open orders.
    return SqlInt(
        QStringLiteral("SELECT MAX(rendeles) FROM rendeles WHERE (torolve = 'N') AND (konyvelve = 'N') "
                       "AND (ugyfel = %1);")
            .arg(guest),
        0);
}

void AddOrderLine(int order, int product, double price, const QString& user)
{
    // The quantity is always 1 and the fifth argument an empty string. The price is written
    // through FloatToSql.
    ExecSql(QStringLiteral("CALL sp_ujsor(%1,%2,1,%3,'',%4);")
                .arg(order)
                .arg(product)
                .arg(FloatToSql(price), QuoteSql(user)));
}

void RemoveOrderLine(int line)
{
    ExecSql(QStringLiteral("CALL sp_sortorol(%1);").arg(line));
}

void BookOrder(int order)
{
    ExecSql(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order));
}

void GrantPass(int product, int guest, const QString& user)
{
    ExecSql(QStringLiteral("CALL sp_termek_elad (%1,%2,%3);").arg(product).arg(guest).arg(QuoteSql(user)));
}

int IssueOneTimeTicket(int product)
{
    ExecSql(QStringLiteral("INSERT INTO egyszeri (termek) VALUES (%1);").arg(product));
    // LAST_INSERT_ID is kept per connection, so it gives this insert's key even while other desks
    // insert.
    const int ticket = SqlInt(QStringLiteral("SELECT LAST_INSERT_ID();"), 0);
    // The code needs the key, so it is set after the insert. Example: key 42 passes "9900042" to
    // fn_ean8checksum.
    ExecSql(QStringLiteral("UPDATE egyszeri SET ean = fn_ean8checksum (CONCAT('99', LPAD(egyszeri,5,'0'))) "
                           "WHERE egyszeri = %1;")
                .arg(ticket));
    return ticket;
}

void DiscardOrder(int order)
{
    // An order another desk has booked meanwhile is paid: it stays.
    ExecSql(QStringLiteral("UPDATE rendeles SET torolve = 'I' WHERE (rendeles = %1) AND (konyvelve = 'N');")
                .arg(order));
}
