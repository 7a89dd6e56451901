/*
 * Builds and runs the SQL of entry by card on the main connection: the text of today's entry list,
 * the ticket types for the five slots, the lookup of a card's guest, pass checks, admission
 * through the sp_belep procedure and the use of one-time tickets. Each function sends its own
 * statements through OpenQuery, SqlInt or ExecSql and keeps no state between calls. AdmitByPass
 * reads @ovix_mozgas right after its CALL, because a MySQL user variable lives per connection.
 */
#include "quickentrysql.h"

#include "sqlexec.h"
#include "sqltext.h"

QStringList TodaysEntriesSql()
{
    // The lines are returned, not run. IF gives the ticket type's name when the movement has one
    // and the product's name otherwise. The WHERE also keeps rows with prntip 'A', which are the
    // rows AdmitOneTimeTicket inserts without a ticket type.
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

QList<TicketSlotType> SlotTicketTypes()
{
    // Only rows with torolve 'N' are read, sorted by jegy_nev, so the slots take the first names
    // in that order.
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT * FROM jegy WHERE torolve = 'N' ORDER BY jegy_nev;"));
    QList<TicketSlotType> types;
    // Further rows are read and left unused.
    while (q.next()) {
        // With eight matching rows, types holds the first five; an empty table gives an empty
        // list. A vanegyseg of "I" sets hasUnits.
        if (types.size() < 5)
            types.append({q.value(QStringLiteral("jegy")).toInt(),
                          q.value(QStringLiteral("jegy_nev")).toString(),
                          q.value(QStringLiteral("vanegyseg")).toString() == QLatin1String("I")});
    }
    return types;
}

int TicketTypeCount()
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM jegy WHERE torolve = 'N';"), 0);
}

CardOwner FindCardOwner(const QString& card)
{
    // The plain comparison uses the index; BINARY keeps the match exact.
    const QString quoted = QuoteSql(card);
    QSqlQuery q = OpenQuery(
        QStringLiteral("SELECT ugyfel, megjegyzes FROM ugyfel WHERE kartya = %1 AND BINARY kartya = %1;")
            .arg(quoted));
    // With no row, a default CardOwner comes back with guest 0.
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toString()};
}

bool HasUsablePass(int guest, int ticketType)
{
    // A pass counts only if it belongs to this guest and ticket type, has db above zero and a
    // lejarat of today or later, so a pass that expires today still admits.
    return SqlInt(
               QStringLiteral("SELECT MIN(ugyfel_jegy) FROM ugyfel_jegy WHERE (ugyfel = %1) AND (jegy = %2) "
                              "AND (lejarat >= CURDATE()) AND (db > 0);")
                   .arg(guest)
                   .arg(ticketType),
               0) != 0;
}

int AdmitByPass(int ticketType, const QString& card, const QString& user, int units)
{
    // ticketType and units go in as bare integers, while card and user go through QuoteSql.
    ExecSql(QStringLiteral("CALL sp_belep(%1,%2,%3,%4);")
                .arg(ticketType)
                .arg(QuoteSql(card), QuoteSql(user))
                .arg(units));
    // The read stays on the same connection as the CALL, so another desk's entry cannot change the
    // variable in between.
    return SqlInt(QStringLiteral("SELECT @ovix_mozgas;"), 0);
}

int TodaysMovementCount()
{
    // Counts every movement dated today, not only entries.
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE datum = CURDATE();"), 0);
}

OneTimeResult AdmitOneTimeTicket(const QString& code, const QString& user)
{
    const int ticket =
        SqlInt(QStringLiteral("SELECT egyszeri FROM egyszeri WHERE (ean = %1) AND (felhasznalva = 'N');")
                   .arg(QuoteSql(code)),
               0);
    // 0 means that no unused ticket carries this code.
    if (ticket == 0)
        return OneTimeResult::Invalid;
    const int product =
        SqlInt(QStringLiteral("SELECT termek FROM vw_egyszeri WHERE egyszeri = %1;").arg(ticket), 0);
    // Only the desk whose update finds the ticket still unused admits.
    const int marked =
        OpenQuery(QStringLiteral("UPDATE egyszeri SET felhasznalva = 'I', dat_felhasznalva = NOW() "
                                 "WHERE egyszeri = %1 AND felhasznalva = 'N';")
                      .arg(ticket))
            .numRowsAffected();
    // The SELECT above and this UPDATE are separate statements, so a ticket read as unused can be
    // taken in between. Zero affected rows then refuses the entry instead of recording it twice.
    if (marked != 1)
        return OneTimeResult::Invalid;
    // The entry goes to the guest in beallit.kasszaugyfel, with the product from vw_egyszeri,
    // count 1, price 0 and prntip 'A'.
    ExecSql(
        QStringLiteral("INSERT INTO mozgas (prntip, ugyfel, termek, db, datum, ar, felhasznalo) SELECT 'A', "
                       "kasszaugyfel, %1, 1, CURDATE(), 0, %2 FROM beallit;")
            .arg(product)
            .arg(QuoteSql(user)));
    return OneTimeResult::Admitted;
}
