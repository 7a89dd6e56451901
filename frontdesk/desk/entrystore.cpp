#include "desk/entrystore.h"

#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

QStringList TodaysEntriesSql()
{
    return {QStringLiteral("SELECT"),
            QStringLiteral(" ugyfel.ugyfel_nev,"),
            QStringLiteral(" IF(jegy.jegy_nev IS NULL, termek.termek_nev, jegy.jegy_nev) jegy_nev,"),
            QStringLiteral(" mozgas.rogzitve"),
            QStringLiteral("FROM mozgas"),
            QStringLiteral(" JOIN ugyfel ON (mozgas.ugyfel = ugyfel.ugyfel)"),
            QStringLiteral(" LEFT JOIN jegy ON (mozgas.jegy = jegy.jegy)"),
            QStringLiteral(" LEFT JOIN termek ON (mozgas.termek = termek.termek)"),
            QStringLiteral("WHERE (mozgas.datum = CURDATE()) AND ((jegy.jegy_nev IS NOT NULL) OR "
                           "(mozgas.prntip = 'A'))"),
            QStringLiteral("ORDER BY mozgas.mozgas DESC LIMIT 20;")};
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

CardOwner FindCardOwner(const QString& card, int ticketType, QSqlDatabase db)
{
    if (card.trimmed().isEmpty())
        return {};
    // One round trip for the guest, the note and the pass. The plain
    // comparison uses the index; BINARY keeps the match exact.
    QSqlQuery q = OpenQuery(
        QStringLiteral(
            "SELECT u.ugyfel, u.megjegyzes, EXISTS (SELECT 1 FROM ugyfel_jegy uj WHERE "
            "(uj.ugyfel = u.ugyfel) AND (uj.jegy = %2) AND (uj.lejarat >= CURDATE()) AND (uj.db > 0)) "
            "FROM ugyfel u WHERE u.kartya = %1 AND BINARY u.kartya = %1;")
            .arg(QuoteSql(card), QString::number(ticketType)),
        db);
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0};
}

PassEntry AdmitByPass(int ticketType, const QString& card, const QString& user, int units, QSqlDatabase db)
{
    // One pass of arg(): a placeholder inside the card or the user name
    // stays text.
    ExecSqlRetried(
        QStringLiteral("CALL sp_belep(%1,%2,%3,%4);")
            .arg(QString::number(ticketType), QuoteSql(card), QuoteSql(user), QString::number(units)),
        db);
    QSqlQuery q = OpenQuery(
        QStringLiteral("SELECT @ovix_mozgas, (SELECT COUNT(*) FROM mozgas WHERE datum = CURDATE());"), db);
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

OneTimeResult AdmitOneTimeTicket(const QString& code, const QString& user, QSqlDatabase db)
{
    if (code.trimmed().isEmpty())
        return OneTimeResult::Invalid;
    // Marking the ticket used and its entry movement happen together, and
    // only the desk that finds the ticket still unused admits.
    ExecSqlRetried(QStringLiteral("CALL sp_egyszeri_belep(%1,%2);").arg(QuoteSql(code), QuoteSql(user)), db);
    if (SqlInt(QStringLiteral("SELECT IFNULL(@ovix_egyszeri, 0);"), 0, db) == 0)
        return OneTimeResult::Invalid;
    return OneTimeResult::Admitted;
}

void KeepConnectionAlive(QSqlDatabase db)
{
    SqlDateTime(QStringLiteral("SELECT NOW();"), QDateTime(), db);
}
