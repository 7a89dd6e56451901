#include "desk/salestore.h"

#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "desk/passstore.h"

namespace {

struct BookedLine
{
    int product = 0;
    int guest = 0;
    bool grantsPass = false;
    bool oneTime = false;
};

QList<BookedLine> BookedLines(int order, QSqlDatabase db)
{
    QSqlQuery q =
        OpenQuery(QStringLiteral("SELECT s.termek, r.ugyfel, s.ezberlet, s.egyszeri FROM vw_rendeles_sor s "
                                 "JOIN rendeles r ON (r.rendeles = s.rendeles) WHERE s.rendeles = %1 "
                                 "ORDER BY s.rendeles_sor;")
                      .arg(order),
                  db);
    QList<BookedLine> lines;
    while (q.next())
        lines.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString() == QLatin1String("I"),
                      q.value(3).toString() == QLatin1String("I")});
    return lines;
}

int IssueOneTimeTicket(int product, QSqlDatabase db)
{
    ExecSql(QStringLiteral("INSERT INTO egyszeri (termek) VALUES (%1);").arg(product), db);
    const int ticket = SqlInt(QStringLiteral("SELECT LAST_INSERT_ID();"), 0, db);
    ExecSql(QStringLiteral("UPDATE egyszeri SET ean = fn_ean8checksum (CONCAT('99', LPAD(egyszeri,5,'0'))) "
                           "WHERE egyszeri = %1;")
                .arg(ticket),
            db);
    return ticket;
}

} // namespace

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

QString ProductView(bool cashSaleGuest)
{
    return cashSaleGuest ? QStringLiteral("vw_csaktermek") : QStringLiteral("vw_termek");
}

QString ProductSearchCondition(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("(termek > 0)");
    return LikeFilter(QStringLiteral("termek_nev;jegy_nev"), text, false);
}

double LinePrice(double price, bool discountAllowed, double discountPercent)
{
    if (discountAllowed && discountPercent > 0)
        return (1 - discountPercent / 100) * price;
    return price;
}

int NewOrder(int guest, const QString& user, QSqlDatabase db)
{
    ExecSql(QStringLiteral("CALL sp_ujrendeles(%1,%2);").arg(guest).arg(QuoteSql(user)), db);
    return SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), 0, db);
}

int ContinuedOrder(int guest, QSqlDatabase db)
{
    return SqlInt(
        QStringLiteral("SELECT MAX(rendeles) FROM rendeles WHERE (torolve = 'N') AND (konyvelve = 'N') "
                       "AND (ugyfel = %1);")
            .arg(guest),
        0, db);
}

void AddOrderLine(int order, int product, double price, const QString& user, QSqlDatabase db)
{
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
    ExecSql(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order), db);
    PaidOrder paid{order, {}};
    for (const BookedLine& line : BookedLines(order, db)) {
        if (line.grantsPass)
            GrantPass(line.product, line.guest, user, db);
        if (line.oneTime)
            paid.tickets.append(IssueOneTimeTicket(line.product, db));
    }
    return paid;
}

bool IsOrderBooked(int order, QSqlDatabase db)
{
    return SqlStr(QStringLiteral("SELECT konyvelve FROM rendeles WHERE rendeles = %1;").arg(order), QString(),
                  db) == QLatin1String("I");
}
