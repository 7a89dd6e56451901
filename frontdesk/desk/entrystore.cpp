#include "desk/entrystore.h"

#include "common/scancall.h"
#include "core/booking.h"
#include "core/errors.h"
#include "core/retry.h"
#include "core/sqlexec.h"

#include <QSqlQuery>
#include <QVariant>

QStringList TodaysEntriesSql()
{
    // sp_gyorsbelep_kulcs ends with the same read.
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

CardScan ScanCard(int ticketType, const QString& card, const QString& user, int units,
                  const std::function<void(const CardOwner&)>& ownerFound, QSqlDatabase db)
{
    // One booking unit: the lookup and the entry are made again from the
    // start when the server rolled them back (the pass is checked afresh),
    // and a scan whose answer was lost is answered by its first run.
    CardScan scan;
    const QSqlRecord answer =
        Book(ScanProcedure(), ScanArguments(ticketType, card, user, units), scan.todaysEntries, db);
    scan.owner = {answer.value(QStringLiteral("ugyfel")).toInt(),
                  answer.value(QStringLiteral("megjegyzes")).toString(),
                  answer.value(QStringLiteral("vanberlet")).toInt() != 0};
    ownerFound(scan.owner);
    const QVariant refusal = answer.value(QStringLiteral("hiba"));
    if (!refusal.isNull())
        throw SqlError(refusal.toString(), 0);
    if (scan.owner.guest != 0 && scan.owner.hasUsablePass)
        scan.entry = {answer.value(QStringLiteral("mozgas")).toInt(),
                      answer.value(QStringLiteral("mainap")).toInt()};
    else if (!answer.value(QStringLiteral("egyszeri")).isNull())
        scan.oneTime = OneTimeResult::Admitted;
    return scan;
}

QString ScanKeyForLater(int ticketType, const QString& card, const QString& user, int units)
{
    return HandOverBookingKey(ScanProcedure(), ScanArguments(ticketType, card, user, units));
}

bool ServerOutOfReach(const SqlError& error)
{
    return IsNotRun(error) || IsConnectionLost(error);
}

void KeepConnectionAlive(QSqlDatabase db)
{
    SqlDateTime(QStringLiteral("SELECT NOW();"), QDateTime(), db);
}
