/*
 * Books the journal's waiting admissions on the server, oldest first. ReplayJournal reads them all
 * with WaitingInOrder, sends each through BookWithKey with its own booking key, and judges the
 * answer with Refusal; Booked then marks the row booked and takes its units off the pass, Refused
 * marks it refused with the reason. Progress is reported before each row and once more at the end.
 */
#include "admission/replay.h"

#include "admission/journal.h"
#include "common/scancall.h"
#include "core/booking.h"
#include "core/errors.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

struct Waiting
{
    int sequence = 0;
    QString key;
    int ticketType = 0;
    QString card;
    QString user;
    int units = 1;
    bool oneTime = false;
    int pass = 0;
};

QList<Waiting> WaitingInOrder(QSqlDatabase journal)
{
    QSqlQuery q =
        RunJournal(journal,
                   QStringLiteral("SELECT sorszam, kulcs, jegy, kartya, felhasznalo, egyseg, egyszeri, "
                                  "ugyfel_jegy FROM belepes WHERE allapot = ? ORDER BY sorszam"),
                   {JournalState::Waiting});
    QList<Waiting> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toInt(), !q.value(6).isNull(), q.value(7).toInt()});
    return rows;
}

// The server's refusal of an admission, empty when it booked it.
QString Refusal(const Waiting& admission, const QSqlRecord& answer)
{
    // The checks go in order: the server's own error first, then for a one-time ticket whether one
    // came back, then whether the guest still exists, then whether a pass and a mozgas value came
    // back.
    if (!answer.value(QStringLiteral("hiba")).isNull())
        return answer.value(QStringLiteral("hiba")).toString();
    if (admission.oneTime)
        return answer.value(QStringLiteral("egyszeri")).isNull()
                   ? QStringLiteral("A belépőjegyet közben felhasználták, vagy már nem érvényes.")
                   : QString();
    if (answer.value(QStringLiteral("ugyfel")).toInt() == 0)
        return QStringLiteral("A kártya közben megszűnt.");
    if (answer.value(QStringLiteral("vanberlet")).toInt() == 0 ||
        answer.value(QStringLiteral("mozgas")).isNull())
        return QStringLiteral("Nincs felhasználható egység.");
    return QString();
}

void Booked(QSqlDatabase journal, const Waiting& admission, const QSqlRecord& answer)
{
    // One transaction, so the row never shows booked without its units taken off the pass, or the
    // reverse.
    InJournalTransaction(journal, [&] {
        RunJournal(journal, QStringLiteral("UPDATE belepes SET allapot = ?, mozgas = ? WHERE sorszam = ?"),
                   {JournalState::Booked, answer.value(QStringLiteral("mozgas")), admission.sequence});
        // Until the next refresh the journal's units are the server's: a
        // second outage before it must not count these units again.
        if (admission.pass != 0)
            RunJournal(
                journal,
                QStringLiteral("UPDATE berlet SET db = db - ? WHERE ugyfel_jegy = ? AND berlettip = 0"),
                {admission.units, admission.pass});
    });
}

void Refused(QSqlDatabase journal, const Waiting& admission, const QString& reason)
{
    RunJournal(journal, QStringLiteral("UPDATE belepes SET allapot = ?, uzenet = ? WHERE sorszam = ?"),
               {JournalState::Refused, reason, admission.sequence});
}

} // namespace

ReplayResult ReplayJournal(QSqlDatabase journal, QSqlDatabase server,
                           const std::function<void(int done, int total)>& progress)
{
    const QList<Waiting> admissions = WaitingInOrder(journal);
    ReplayResult result;
    for (int i = 0; i < admissions.size(); ++i) {
        // done counts finished rows: 0 of 5 before the first, 5 of 5 at the end.
        if (progress)
            progress(i, int(admissions.size()));
        const Waiting& admission = admissions.at(i);
        QString reason;
        try {
            const QSqlRecord answer = BookWithKey(
                admission.key, ScanProcedure(),
                ScanArguments(admission.ticketType, admission.card, admission.user, admission.units), server);
            reason = Refusal(admission, answer);
            if (reason.isEmpty())
                Booked(journal, admission, answer);
        } catch (const SqlError& error) {
            // Any other SQL failure ends the replay: this row and the rest stay waiting for the
            // next call, while those before keep their new state.
            if (!error.isRefusal())
                throw;
            reason = error.message();
        }
        if (!reason.isEmpty()) {
            Refused(journal, admission, reason);
            ++result.refused;
        } else {
            ++result.booked;
        }
    }
    if (progress)
        progress(int(admissions.size()), int(admissions.size()));
    return result;
}
