// On a venue of 100 000 guests, 300 000 passes, 1 000 000 movements and
// 200 000 cash entries (see benchvenue.h), prints how long the desk's
// busiest queries take.
#include "benchfigure.h"
#include "benchvenue.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <cstdio>
#include <functional>

namespace {

// Milliseconds per run of `step`, averaged over `runs`.
double Time(int runs, const std::function<void(int)>& step)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        step(i);
    // Total nanoseconds become milliseconds through 1e6 and are then shared out over the runs: for
    // example, 200 runs taking 300 000 000 ns give 1.5 ms per run.
    return t.nsecsElapsed() / 1e6 / runs;
}

// Steps through every row and counts them, so a query's time includes fetching the whole result
// and not only its start. The count is what main prints beside each view's time.
int Fetch(const QString& query)
{
    QSqlQuery q = OpenQuery(query);
    int rows = 0;
    while (q.next())
        ++rows;
    return rows;
}

// One card to scan, read before any timing starts: the guest key, the jegy of one of the guest's
// valid passes, and the card text that the lookups search by.
struct Scan
{
    int guest;
    int ticket;
    QString card;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without the test database settings there is no server to measure, so the program ends with 2
    // before any venue is built or attached.
    if (!TestServer::configured()) {
        std::fprintf(stderr, "OVIX_TEST_DB_* not set\n");
        return 2;
    }
    // Either names the database given in OVIX_BENCH_VENUE or generates a throw-away venue here.
    // The generation time is printed by BenchVenue and is not counted in any figure below.
    const BenchVenue venue;
    // The queries below pass no connection of their own, so they run on this main connection.
    venue.connectMain();

    QList<Scan> scans;
    // Picks up to 200 guests, one row each because of GROUP BY u.ugyfel. Each guest is not deleted
    // and holds a pass still valid today with units left (db > 0), so every scan below can use
    // that pass.
    QSqlQuery q = OpenQuery(QStringLiteral(
        "SELECT u.ugyfel, uj.jegy, u.kartya FROM ugyfel_jegy uj JOIN ugyfel u ON u.ugyfel = uj.ugyfel "
        "WHERE uj.lejarat >= CURDATE() AND uj.db > 0 AND u.torolve = 'N' GROUP BY u.ugyfel LIMIT 200;"));
    while (q.next())
        scans << Scan{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()};

    // Twenty lookups that compare only BINARY kartya. With the column wrapped in BINARY, the
    // server cannot narrow the rows through a plain index on kartya, which the next figure
    // measures against.
    const double binaryOnly = Time(20, [&](int i) {
        SqlInt(
            QStringLiteral("SELECT ugyfel FROM ugyfel WHERE BINARY kartya = %1").arg(QuoteSql(scans[i].card)),
            0);
    });
    // The plain equality lets the index narrow the rows, and BINARY keeps the match exact to the
    // byte. Both conditions share %1, so one arg fills both.
    const double indexed = Time(scans.size(), [&](int i) {
        const QString c = QuoteSql(scans[i].card);
        SqlInt(QStringLiteral("SELECT ugyfel FROM ugyfel WHERE kartya = %1 AND BINARY kartya = %1").arg(c),
               0);
    });
    // One whole desk entry per scanned card: find the guest by card, read the note, find the pass,
    // record the entry, read the print view of the new movement, count today's movements, and list
    // today's last 20. The average is per complete scan.
    const double scan = Time(scans.size(), [&](int i) {
        const Scan& s = scans[i];
        const QString c = QuoteSql(s.card);
        const int guest = SqlInt(
            QStringLiteral("SELECT ugyfel FROM ugyfel WHERE kartya = %1 AND BINARY kartya = %1").arg(c), 0);
        SqlStr(QStringLiteral("SELECT megjegyzes FROM ugyfel WHERE ugyfel = %1;").arg(guest), QString());
        SqlInt(
            QStringLiteral("SELECT MIN(ugyfel_jegy) FROM ugyfel_jegy WHERE (ugyfel = %1) AND (jegy = %2) AND "
                           "(lejarat >= CURDATE()) AND (db > 0);")
                .arg(guest)
                .arg(s.ticket),
            0);
        // Writes a real movement on every scan, so each run adds up to 200 movements dated today,
        // and a shared venue keeps them for later runs.
        ExecSql(QStringLiteral("CALL sp_belep(%1, %2, 'bench', 1);").arg(s.ticket).arg(c));
        // Read on the same connection right after the CALL, because the print view below is
        // filtered by this value as the movement key.
        const int movement = SqlInt(QStringLiteral("SELECT @ovix_mozgas;"), 0);
        Fetch(QStringLiteral("SELECT * FROM vw_jegynyomtat WHERE mozgas = %1;").arg(movement));
        SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE datum = CURDATE();"), 0);
        // The ticket name falls back to the product name when the movement has no jegy. The list
        // keeps rows that have a ticket name or prntip 'A'.
        Fetch(QStringLiteral(
            "SELECT mozgas.mozgas, ugyfel.ugyfel_nev, IF(jegy.jegy_nev IS NULL, termek.termek_nev, "
            "jegy.jegy_nev) jegy_nev, mozgas.rogzitve FROM mozgas JOIN ugyfel ON (mozgas.ugyfel = "
            "ugyfel.ugyfel) LEFT JOIN jegy ON (mozgas.jegy = jegy.jegy) LEFT JOIN termek ON "
            "(mozgas.termek = termek.termek) WHERE (mozgas.datum = CURDATE()) AND ((jegy.jegy_nev IS "
            "NOT NULL) OR (mozgas.prntip = 'A')) ORDER BY mozgas.mozgas DESC LIMIT 20;"));
    });
    // rows carries each Fetch count out of its lambda, holding the count of the last run. It is
    // copied after each timing because the next timing overwrites it.
    int rows = 0;
    const double guests = Time(3, [&](int) {
        rows = Fetch(QStringLiteral("SELECT * FROM vw_ugyfel WHERE ugyfel > 0 ORDER BY ugyfel_nev;"));
    });
    const int allGuests = rows;
    // Generated names are surname, given name and sequence number. For example, seq 12 gives "Tóth
    // Éva 12" and seq 1215 gives "Kiss Éva 1215", and both match.
    const double search = Time(5, [&](int) {
        rows = Fetch(QStringLiteral("SELECT * FROM vw_ugyfel WHERE (ugyfel > 0) AND (ugyfel_nev LIKE '%Éva "
                                    "12%') ORDER BY ugyfel_nev;"));
    });
    const int found = rows;
    // The generator spreads the cash entries evenly over 365 days: 200 000 entries come to about
    // 548 a day.
    const double cashDay = Time(20, [&](int) {
        rows = Fetch(QStringLiteral("SELECT * FROM vw_kassza WHERE (kassza > 0) AND (datum = CURDATE() - "
                                    "INTERVAL 10 DAY) ORDER BY kassza;"));
    });
    const int cashRows = rows;
    const double today = Time(20, [&](int) {
        rows = Fetch(
            QStringLiteral("SELECT * FROM vw_mozgas WHERE (mozgas > 0) AND (datum = CURDATE()) ORDER BY 1;"));
    });
    // Human-readable lines. The PrintFigure calls below repeat the same values as FIGURE lines for
    // bench/run.sh to gather.
    std::printf("card lookup, BINARY kartya only:         %8.2f ms\n", binaryOnly);
    std::printf("card lookup, kartya = x AND BINARY:      %8.2f ms\n", indexed);
    // The size is cast to long long so that it matches %lld whatever the width of the list's size
    // type.
    std::printf("quick entry, whole sequence per scan:    %8.2f ms (%lld scans)\n", scan,
                static_cast<long long>(scans.size()));
    std::printf("vw_ugyfel, all guests:                   %8.2f ms (%d rows)\n", guests, allGuests);
    std::printf("vw_ugyfel, search text:                  %8.2f ms (%d rows)\n", search, found);
    std::printf("vw_kassza, one day:                      %8.2f ms (%d rows)\n", cashDay, cashRows);
    // rows here still holds the count from the vw_mozgas timing, the last one to set it.
    std::printf("vw_mozgas, today:                        %8.2f ms (%d rows)\n", today, rows);
    PrintFigure("card lookup, BINARY kartya only", Figure(binaryOnly, 2), {}, "ms");
    PrintFigure("card lookup, kartya = x AND BINARY", Figure(indexed, 2), {}, "ms");
    PrintFigure("quick-entry statements one by one, per scan", Figure(scan, 2), {}, "ms");
    PrintFigure("vw_ugyfel, all guests", Figure(guests, 2), {}, "ms");
    PrintFigure("vw_ugyfel, search text", Figure(search, 2), {}, "ms");
    PrintFigure("vw_kassza, one day", Figure(cashDay, 2), {}, "ms");
    PrintFigure("vw_mozgas, today", Figure(today, 2), {}, "ms");
    return 0;
}
