// How long the desk's one thread is held when the server does not answer as
// it should: a booking while another session holds the rows it needs (the
// desk waits kDeskLockWaitSeconds a try, two tries), a scan after the desk's
// connection was killed, a scan while the server is down; and the longest
// booking the desk makes on purpose, a pass for each of the venue's guests.
// Each fault three times: median, min and max.
#include "benchfigure.h"
#include "benchvenue.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "desk/entrystore.h"
#include "desk/passstore.h"
#include "support/faults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTries = 3;

// Seconds the unit took, whatever it ended with; `told` gets what the
// operator would read (empty when it went well).
double Seconds(const std::function<void()>& unit, QString* told = nullptr)
{
    QElapsedTimer t;
    t.start();
    try {
        unit();
    } catch (const OvixError& e) {
        if (told)
            *told = e.message();
    }
    return t.nsecsElapsed() / 1e9;
}

// A small venue of the test server: guest 2 (card K1) with a pass of
// ticket type 1, and the pass product 2.
QSqlDatabase SmallVenue(const TestDatabase& tdb)
{
    QSqlDatabase db = tdb.connectMain();
    for (const char* statement :
         {"INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Uszoda', 30);",
          "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám');",
          "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
          "(2, 'Uszoda 10 alkalom', 'I', 0, 1, 10, 14650);",
          "INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES (2, 1, CURDATE() + INTERVAL 9 DAY, "
          "500);"})
        ExecSql(QLatin1String(statement), db);
    return db;
}

void Scan(QSqlDatabase db)
{
    ScanCard(
        1, QStringLiteral("K1"), QStringLiteral("bench"), 1, [](const CardOwner&) {}, db);
}

void HeldRows()
{
    TestDatabase tdb;
    QSqlDatabase desk = SmallVenue(tdb);
    QList<double> sale, admission;
    for (int i = 0; i < kTries; ++i) {
        {
            HeldLock till(tdb.name(), QStringLiteral("SELECT * FROM kassza_egyenleg FOR UPDATE"));
            sale << Seconds([&] { SellPass(2, 2, QStringLiteral("bench"), desk); });
        }
        {
            HeldLock pass(tdb.name(), QStringLiteral("SELECT * FROM ugyfel_jegy FOR UPDATE"));
            admission << Seconds([&] { Scan(desk); });
        }
    }
    PrintSpread("pass sale, the till held by another session", sale, "s", 2);
    PrintSpread("admission, the pass held by another session", admission, "s", 2);
    CloseConnection(MainConnectionName());
}

void KilledConnection()
{
    TestDatabase tdb;
    QSqlDatabase desk = SmallVenue(tdb);
    QList<double> scan;
    for (int i = 0; i < kTries; ++i) {
        KillConnection(qulonglong(SqlInt(QStringLiteral("SELECT CONNECTION_ID();"), 0, desk)));
        scan << Seconds([&] { Scan(desk); });
    }
    PrintSpread("admission after the desk's connection was killed", scan, "s", 2);
    CloseConnection(MainConnectionName());
}

void ServerDown()
{
    PrivateServer server;
    QList<double> scan;
    {
        TestDatabase tdb;
        QSqlDatabase desk = SmallVenue(tdb);
        for (int i = 0; i < kTries; ++i) {
            server.killHard();
            scan << Seconds([&] { Scan(desk); });
            server.start();
        }
        CloseConnection(MainConnectionName());
    }
    PrintSpread("admission while the server is down (killed)", scan, "s", 2);
}

void PassForEveryone()
{
    const BenchVenue venue;
    QSqlDatabase desk = venue.connectMain();
    const int product = SqlInt(
        QStringLiteral("SELECT MIN(termek) FROM termek WHERE ezberlet = 'I' AND torolve = 'N';"), 0, desk);
    int guests = 0;
    double longestPause = 0;
    QElapsedTimer sincePart;
    sincePart.start();
    QString told;
    const double seconds = Seconds(
        [&] {
            guests = GivePassToAll(
                product, QStringLiteral("bench"),
                [&](int, int) { longestPause = std::max(longestPause, sincePart.restart() / 1000.0); }, desk);
        },
        &told);
    std::printf("pass for everyone: %d guests in %.2f s, at most %.2f s between two moves of the bar %s\n",
                guests, seconds, longestPause, qPrintable(told));
    PrintFigure("pass for everyone, longest time between two moves of the bar", Figure(longestPause, 2), {},
                "s");
    PrintFigure("pass for everyone, every guest of the venue in one booking", Figure(seconds, 2), {}, "s");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!TestServer::configured()) {
        std::fprintf(stderr, "bench_freeze: start the server first (scripts/db-start.sh DIR; . DIR/env)\n");
        return 1;
    }
    HeldRows();
    KilledConnection();
    ServerDown();
    // Last: it adds a pass and a sale for every guest of the venue.
    PassForEveryone();
    return 0;
}
