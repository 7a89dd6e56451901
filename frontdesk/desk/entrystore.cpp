#include "desk/entrystore.h"

#include "core/errors.h"
#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QSqlError>
#include <QSqlQuery>

QStringList TodaysEntriesSql()
{
    // sp_gyorsbelep ends with the same read.
    return {QStringLiteral("SELECT ugyfel_nev, jegy_nev, rogzitve"), QStringLiteral("FROM vw_mai_belepes"),
            QStringLiteral("ORDER BY mozgas DESC LIMIT 20;")};
}

QList<TicketSlotType> SlotTicketTypes(QSqlDatabase db)
{
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT * FROM jegy WHERE torolve = 'N' ORDER BY jegy_nev;"), db);
    QList<TicketSlotType> types;
    // Further rows are read and left unused.
    while (q.next()) {
        if (types.size() < 5)
            types.append({q.value(QStringLiteral("jegy")).toInt(),
                          q.value(QStringLiteral("jegy_nev")).toString(),
                          q.value(QStringLiteral("vanegyseg")).toString() == QLatin1String("I")});
    }
    return types;
}

int TicketTypeCount(QSqlDatabase db)
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM jegy WHERE torolve = 'N';"), 0, db);
}

namespace {

// The next result set of the call; a refusal of the entry arrives here.
bool NextResultSet(QSqlQuery& q)
{
    while (q.nextResult()) {
        if (q.isSelect())
            return true;
    }
    if (q.lastError().isValid())
        throw SqlError(q.lastError().databaseText(), q.lastError().nativeErrorCode().toInt());
    return false;
}

} // namespace

CardScan ScanCard(int ticketType, const QString& card, const QString& user, int units,
                  const std::function<void(const CardOwner&)>& ownerFound, QSqlDatabase db)
{
    // The call is one unit: an entry the server rolled back whole (a
    // deadlock, or a conflict with another node) is made again from the
    // lookup on, so the pass is checked afresh.
    return RunRetried([&] {
        // One pass of arg(): a placeholder inside the card or the user name
        // stays text.
        QSqlQuery q = OpenQuery(
            QStringLiteral("CALL sp_gyorsbelep(%1,%2,%3,%4);")
                .arg(QString::number(ticketType), QuoteSql(card), QuoteSql(user), QString::number(units)),
            db);
        CardScan scan;
        if (q.next())
            scan.owner = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0};
        ownerFound(scan.owner);
        const bool admitsByPass = scan.owner.guest != 0 && scan.owner.hasUsablePass;
        if ((scan.owner.guest == 0 || admitsByPass) && NextResultSet(q) && q.next()) {
            if (admitsByPass)
                scan.entry = {q.value(0).toInt(), q.value(1).toInt()};
            else if (!q.value(0).isNull())
                scan.oneTime = OneTimeResult::Admitted;
        }
        if (NextResultSet(q))
            scan.todaysEntries = std::move(q);
        return scan;
    });
}

void KeepConnectionAlive(QSqlDatabase db)
{
    SqlDateTime(QStringLiteral("SELECT NOW();"), QDateTime(), db);
}
