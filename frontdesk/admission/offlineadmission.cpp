/*
 * Decides an admission from the journal alone and records it. AdmitOffline runs Decide in one
 * journal transaction: Decide finds the guest by card and, through ChoosePass, a usable pass, or
 * else an unused one-time ticket with that code, and Record writes the admission as waiting and
 * marks a ticket used. A refusal returns before anything is written, so only admissions leave
 * rows; OfflineRefusalText turns a refusing outcome into the operator's message.
 */
#include "admission/offlineadmission.h"

#include "admission/journal.h"
#include "core/errors.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

struct PassChoice
{
    int pass = 0;
    bool anyLeft = false; // a pass valid today with units, within the share or not
};

PassChoice ChoosePass(QSqlDatabase journal, int guest, const OfflineRequest& request, int units, int desks)
{
    // Expiry dates are kept as YYYY-MM-DD text, so the ISO date of the request compares with them
    // in string order.
    const QString today = request.at.date().toString(Qt::ISODate);
    // A pass valid by date, as the server prefers it.
    QSqlQuery byDate =
        RunJournal(journal,
                   QStringLiteral("SELECT ugyfel_jegy FROM berlet WHERE ugyfel = ? AND jegy = ? AND "
                                  "lejarat >= ? AND db > 0 AND berlettip > 0 "
                                  "ORDER BY lejarat DESC, ugyfel_jegy LIMIT 1"),
                   {guest, request.ticketType, today});
    if (byDate.next())
        return {byDate.value(0).toInt(), true};
    // Counted units: this desk's share less what it took without the server.
    QSqlQuery counted = RunJournal(
        journal,
        QStringLiteral(
            "SELECT b.ugyfel_jegy, b.db, (SELECT IFNULL(SUM(egyseg), 0) FROM belepes "
            "WHERE belepes.ugyfel_jegy = b.ugyfel_jegy AND allapot = ?) FROM berlet b "
            "WHERE b.ugyfel = ? AND b.jegy = ? AND b.lejarat >= ? AND b.db > 0 AND b.berlettip = 0 "
            "ORDER BY b.lejarat, b.ugyfel_jegy"),
        {JournalState::Waiting, guest, request.ticketType, today});
    PassChoice choice;
    while (counted.next()) {
        choice.anyLeft = true;
        // Units still waiting to be booked count against the share; booked ones were already taken
        // off db. Example: db 10 at 3 desks gives a share of 3; with 2 waiting, a request of 1
        // admits (3 - 2 = 1), and one of 2 goes on to a later pass or ends as BeyondShare.
        if (DeskShare(counted.value(1).toInt(), desks) - counted.value(2).toInt() >= units) {
            choice.pass = counted.value(0).toInt();
            break;
        }
    }
    return choice;
}

// An unused one-time ticket of the code that this desk did not take yet.
int UnusedTicket(QSqlDatabase journal, const QString& code)
{
    // A ticket with a waiting or booked admission in the journal is skipped; one whose admission
    // the server refused may be taken again.
    QSqlQuery q = RunJournal(
        journal,
        QStringLiteral("SELECT egyszeri FROM egyszeri WHERE ean = ? AND felhasznalva = 'N' AND NOT EXISTS "
                       "(SELECT 1 FROM belepes WHERE belepes.egyszeri = egyszeri.egyszeri "
                       "AND allapot <> ?) ORDER BY egyszeri LIMIT 1"),
        {code, JournalState::Refused});
    return q.next() ? q.value(0).toInt() : 0;
}

int Record(QSqlDatabase journal, const OfflineRequest& request, int units, const OfflineAdmission& admission,
           int pass, int ticket)
{
    QSqlQuery q = RunJournal(
        journal,
        QStringLiteral(
            "INSERT INTO belepes (kulcs, jegy, kartya, felhasznalo, egyseg, ugyfel, ugyfel_nev, ugyfel_jegy, "
            "egyszeri, ido, allapot) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {request.key, request.ticketType, request.card, request.user, units, admission.guest,
         admission.guestName, pass == 0 ? QVariant() : QVariant(pass),
         ticket == 0 ? QVariant() : QVariant(ticket), request.at.toString(Qt::ISODate),
         JournalState::Waiting});
    // Also marked used, so felhasznalva = 'N' alone rules it out of UnusedTicket.
    if (ticket != 0)
        RunJournal(journal, QStringLiteral("UPDATE egyszeri SET felhasznalva = 'I' WHERE egyszeri = ?"),
                   {ticket});
    return q.lastInsertId().toInt();
}

OfflineAdmission Decide(QSqlDatabase journal, const OfflineRequest& request)
{
    OfflineAdmission admission;
    if (request.units < 0)
        throw OvixError(QStringLiteral("Hibás egységszám."));
    // As the server: no units asked is one.
    const int units = std::max(request.units, 1);
    const int desks = JournalDeskCount(journal);
    if (!request.card.trimmed().isEmpty()) {
        QSqlQuery guest = RunJournal(
            journal,
            QStringLiteral("SELECT ugyfel, ugyfel_nev, megjegyzes FROM ugyfel WHERE kartya = ? LIMIT 1"),
            {request.card});
        if (guest.next())
            admission = {OfflineOutcome::NoPass, guest.value(0).toInt(), guest.value(1).toString(),
                         guest.value(2).toString(), 0};
    }
    if (admission.guest != 0) {
        const PassChoice choice = ChoosePass(journal, admission.guest, request, units, desks);
        if (choice.pass == 0) {
            admission.outcome = choice.anyLeft ? OfflineOutcome::BeyondShare : OfflineOutcome::NoPass;
            return admission;
        }
        admission.outcome = OfflineOutcome::PassEntry;
        admission.sequence = Record(journal, request, units, admission, choice.pass, 0);
        return admission;
    }
    // No guest with this card: the code is tried as a one-time ticket; an empty card skips both
    // lookups and returns the admission untouched, with guest 0.
    const int ticket = request.card.trimmed().isEmpty() ? 0 : UnusedTicket(journal, request.card);
    if (ticket == 0)
        return admission;
    // 0 desks, before the first refresh, also refuses here, since only exactly one desk makes a
    // ticket safe to take.
    if (desks != 1) {
        admission.outcome = OfflineOutcome::OneTimeNeedsServer;
        return admission;
    }
    admission.outcome = OfflineOutcome::OneTimeEntry;
    admission.sequence = Record(journal, request, 1, admission, 0, ticket);
    return admission;
}

} // namespace

int DeskShare(int units, int desks)
{
    // Rounds down, so the desks together never exceed the pass: 10 units at 3 desks gives 3 each,
    // 9 in all; 0 desks, before the first refresh, gives the whole pass.
    return desks <= 1 ? units : units / desks;
}

OfflineAdmission AdmitOffline(QSqlDatabase journal, const OfflineRequest& request)
{
    OfflineAdmission admission;
    // The immediate transaction keeps the refresh thread from rewriting passes between the reading
    // and the writing; a throw rolls back both the row and the ticket's marking.
    InJournalTransaction(journal, [&] { admission = Decide(journal, request); });
    return admission;
}

QString OfflineRefusalText(OfflineOutcome outcome)
{
    switch (outcome) {
    case OfflineOutcome::NoPass:
        return QStringLiteral("Nincs felhasználható egység.");
    case OfflineOutcome::BeyondShare:
        return QStringLiteral("Kapcsolat nélkül ezen a pulton nincs több felhasználható egység.");
    case OfflineOutcome::OneTimeNeedsServer:
        return QStringLiteral("Kapcsolat nélkül belépőjegy nem fogadható el, mert több pult van. "
                              "Kérem, várjon, amíg a kapcsolat helyreáll.");
    case OfflineOutcome::Invalid:
        return QStringLiteral("Érvénytelen kártya, vagy belépőjegy");
    case OfflineOutcome::PassEntry:
    case OfflineOutcome::OneTimeEntry:
        break;
    }
    return QString();
}
