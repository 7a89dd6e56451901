// The desk without its server, on the benchmark venue: how long the journal's
// first refresh and a later one (after 100 guests and passes changed) take, how long a scan takes from scan
// to ready when it is admitted from the journal, and how many of those admissions the desk books per second
// once the server answers again. Median, min and max of the tries.
#include "admission/journal.h"
#include "admission/journalrefresh.h"
#include "admission/offlineadmission.h"
#include "admission/replay.h"
#include "benchfigure.h"
#include "benchvenue.h"
#include "core/sqlexec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kScans = 200;
constexpr int kRefreshTries = 3;
constexpr int kChangedRows = 100;

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchVenue venue;
    QSqlDatabase server = venue.connectMain();
    QTemporaryDir dir;
    QSqlDatabase journal = OpenJournal(dir.filePath(QStringLiteral("naplo.sqlite")), QStringLiteral("naplo"));

    // The venue was made a moment ago: as at a venue that has run a while,
    // its rows are older than the minute a refresh reads back.
    for (const char* table : {"ugyfel", "ugyfel_jegy", "egyszeri"})
        ExecSql(
            QStringLiteral("UPDATE %1 SET valtozott = NOW() - INTERVAL 1 HOUR;").arg(QLatin1String(table)),
            server);
    QElapsedTimer t;
    t.start();
    RefreshJournal(server, journal, QStringLiteral("bench"));
    const double first = Ms(t) / 1000;
    std::printf("first refresh of the journal: %.2f s\n", first);
    PrintFigure("journal, first refresh", Figure(first, 2), {}, "s");
    QList<double> later;
    for (int i = 0; i < kRefreshTries; ++i) {
        // What the desks of a busy venue change between two refreshes.
        for (const char* table : {"ugyfel", "ugyfel_jegy"})
            ExecSql(QStringLiteral("UPDATE %1 SET valtozott = NOW() ORDER BY %1 DESC LIMIT %2;")
                        .arg(QLatin1String(table))
                        .arg(kChangedRows),
                    server);
        t.restart();
        RefreshJournal(server, journal, QStringLiteral("bench"));
        later << Ms(t);
    }
    PrintSpread("journal, refresh of changed rows", later, "ms", 1);

    // Cards whose guests hold a pass with units left.
    QList<std::pair<QString, int>> cards;
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT u.kartya, uj.jegy FROM ugyfel_jegy uj JOIN ugyfel u ON "
                                           "u.ugyfel = uj.ugyfel WHERE uj.lejarat >= CURDATE() AND uj.db > 0 "
                                           "ORDER BY uj.ugyfel_jegy DESC LIMIT %1;")
                                .arg(kScans),
                            server);
    while (q.next())
        cards.append({q.value(0).toString(), q.value(1).toInt()});
    QList<double> scans;
    int admitted = 0;
    for (const auto& [card, ticketType] : cards) {
        t.restart();
        const OfflineAdmission a = AdmitOffline(journal, {ticketType, card, QStringLiteral("bench"), 1,
                                                          QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                          QDateTime::currentDateTime()});
        scans << Ms(t);
        admitted += a.outcome == OfflineOutcome::PassEntry ? 1 : 0;
    }
    std::printf("%d of %lld scans admitted from the journal\n", admitted, qlonglong(cards.size()));
    PrintSpread("scan to ready from the journal", scans, "ms", 2);

    t.restart();
    const ReplayResult replayed = ReplayJournal(journal, server);
    const double seconds = Ms(t) / 1000;
    std::printf("replay: %d booked, %d refused in %.2f s\n", replayed.booked, replayed.refused, seconds);
    PrintFigure("replay of the journal's admissions",
                Figure((replayed.booked + replayed.refused) / seconds, 0), {}, "admissions/s");
    return 0;
}
