// A desk whose connection entry names the three nodes of the test cluster
// (scripts/cluster-start.sh, OVIX_TEST_CLUSTER_*) goes on admitting when its
// node stops hard or leaves the cluster in the middle of a run of scans:
// every scan is booked once, none is lost, and the operator sees no error.
#include "admission/journal.h"
#include "admission/journalrefresh.h"
#include "admission/offlineadmission.h"
#include "admission/replay.h"
#include "core/clusternodes.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "desk/entrystore.h"
#include "support/clusterfaults.h"
#include "support/scancard.h"
#include "support/testdb.h"

#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

// Half of this, scan 20, is where every fault is applied; with kGuests at 8, each card is scanned
// five times.
constexpr int kScans = 40;
constexpr int kGuests = 8;
// Every guest's pass starts with this many units, so SUM(kUnits - db) over ugyfel_jegy gives the
// units the test used up.
constexpr int kUnits = 100;
// The desk's own node: the first of its entry, the one the faults hit.
constexpr int kDeskNode = 1;

// Passed through the test data as an int and cast back in the test.
enum class Fault { StopBetweenScans, StopDuringScans, LeaveCluster };

// ExecSql is given no connection here, so both callers run this only after tdb.connectMain().
void InsertVenue()
{
    ExecSql(QStringLiteral(
        "INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Úszás', 'I', 30);"));
    for (int guest = 1; guest <= kGuests; ++guest) {
        // Guest numbers 1 to 8 become customer ids 2 to 9 with cards F2 to F9 through guest + 1;
        // the scan loops build the same cards with + 2 on a zero-based index.
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (%1, 'F%1', 'Vendég %1');")
                .arg(guest + 1));
        ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                               "(%1, 1, CURDATE() + INTERVAL 30 DAY, %2);")
                    .arg(guest + 1)
                    .arg(kUnits));
    }
}

} // namespace

class TestFailover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { OVIX_REQUIRE_CLUSTER(); }

    void hostFieldNamesNodes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("nodes");
        // The rows expect blanks to be trimmed, empty entries dropped and nodes without a port to
        // get the entry's port 3306.
        QTest::newRow("single server") << "db.venue" << QStringList{"db.venue:3306"};
        QTest::newRow("nodes on the entry's port") << "a, b ,c" << QStringList{"a:3306", "b:3306", "c:3306"};
        QTest::newRow("nodes with ports of their own")
            << "10.0.0.1:3307,10.0.0.2,,10.0.0.3:3309"
            << QStringList{"10.0.0.1:3307", "10.0.0.2:3306", "10.0.0.3:3309"};
    }

    void hostFieldNamesNodes()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, nodes);
        QStringList have;
        for (const ClusterNode& node : ClusterNodes(field, 3306))
            have << node.text();
        QCOMPARE(have, nodes);
        // Several nodes are expected when the list holds more than one, or when the field holds a
        // comma at all: "db.venue" gives false, "a, b ,c" gives true.
        QCOMPARE(NamesSeveralNodes(field), nodes.size() > 1 || field.contains(QLatin1Char(',')));
    }

    // The first node of the list that answers is taken; a wrong password is
    // told at once, as on a single server.
    void opensTheFirstNodeThatAnswers()
    {
        TestDatabase tdb;
        ConnectionParams params = TestServer::params(tdb.name());
        params.host = QStringLiteral("127.0.0.1:1,") + ClusterHostField({2, 0});
        QSqlDatabase db = OpenConnection(params, QStringLiteral("desk"), SessionKind::Desk);
        QCOMPARE(CurrentNode(db), ClusterHostField({2}));
        QCOMPARE(NodeCount(db), 3);
        params.password = QStringLiteral("wrong");
        // A refused password must end the open with SqlError code 1045 instead of trying the next
        // node.
        try {
            OpenConnection(params, QStringLiteral("desk"), SessionKind::Desk);
            QFAIL("a wrong password opened a connection");
        } catch (const SqlError& e) {
            QCOMPARE(e.serverCode(), 1045);
        }
        // The handle is dropped before CloseConnection, so no copy of the connection is still held
        // when it is closed.
        db = QSqlDatabase();
        CloseConnection(QStringLiteral("desk"));
    }

    void everyScanBookedOnceWhenTheNodeGoes_data()
    {
        QTest::addColumn<int>("faultIndex");
        QTest::newRow("node stopped hard between two scans") << int(Fault::StopBetweenScans);
        QTest::newRow("node stopped hard while scans run") << int(Fault::StopDuringScans);
        QTest::newRow("node cut off from its cluster") << int(Fault::LeaveCluster);
    }

    void everyScanBookedOnceWhenTheNodeGoes()
    {
        QFETCH(int, faultIndex);
        const Fault fault = Fault(faultIndex);
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        ClusterNodeProcess node(kDeskNode);
        // This runs on any exit, including a failed QCOMPARE that returns early, so the node is
        // not left stopped or isolated for later cases.
        const auto revive = qScopeGuard([&] { node.restore(); });
        ConnectionParams params = TestServer::params(tdb.name());
        // The desk's own node comes first, so it is the one the desk opens and the one the faults
        // hit.
        params.host = ClusterHostField({kDeskNode, 2, 0});
        QSqlDatabase desk = OpenConnection(params, QStringLiteral("desk"), SessionKind::Desk);
        CatchUp(desk);
        int switches = 0;
        // Only calls with switching set are counted; the test needs at least one after the fault.
        SetNodeSwitchHandler([&](bool switching) { switches += switching ? 1 : 0; });

        // The main loop stores the number of finished scans here. The thread spins until 20 are
        // done and then kills the node while later scans may be in flight, so the exact scan it
        // lands on is not fixed.
        std::atomic<int> done{0};
        std::thread during;
        if (fault == Fault::StopDuringScans)
            during = std::thread([&] {
                while (done.load() < kScans / 2)
                    std::this_thread::yield();
                node.killHard();
            });
        QStringList shown;
        QList<int> movements;
        for (int scan = 0; scan < kScans; ++scan) {
            if (scan == kScans / 2 && fault == Fault::StopBetweenScans)
                node.killHard();
            if (scan == kScans / 2 && fault == Fault::LeaveCluster)
                node.isolate(true);
            try {
                // The card cycles through the guests. For example, scan 9 gives 9 % 8 + 2 = 3, so
                // card F3. Each returned movement id is kept for the uniqueness check.
                movements << AdmitByPass(1, QStringLiteral("F%1").arg(scan % kGuests + 2),
                                         QStringLiteral("pult"), 1, desk)
                                 .movement;
            } catch (const OvixError& e) {
                // Any error the operator would see is collected instead of failing at once, so the
                // report lists all of them.
                shown << e.message();
            }
            done.store(scan + 1);
        }
        if (during.joinable())
            during.join();
        SetNodeSwitchHandler({});

        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        QVERIFY(switches >= 1);
        QVERIFY(CurrentNode(desk) != ClusterHostField({kDeskNode}));
        // The desk catches up again before counting, so the counts read what the other nodes hold.
        CatchUp(desk);
        // Each scan must leave exactly one admission movement, one key row of 'gyorsbelep' and one
        // used unit, so 40 of each: none lost and none doubled.
        QCOMPARE(
            SqlInt(QStringLiteral("SELECT COUNT(DISTINCT mozgas) FROM mozgas WHERE prntip = 'B';"), -1, desk),
            kScans);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM muveletkulcs WHERE muvelet = 'gyorsbelep';"), -1,
                        desk),
                 kScans);
        QCOMPARE(SqlInt(QStringLiteral("SELECT SUM(%1 - db) FROM ugyfel_jegy;").arg(kUnits), -1, desk),
                 kScans);
        // Every movement id handed back to the desk must be different, so no two scans share a
        // booking.
        QCOMPARE(QSet<int>(movements.begin(), movements.end()).size(), kScans);
        desk = QSqlDatabase();
        CloseConnection(QStringLiteral("desk"));

        // Each fault is undone in its own way: an isolated node rejoins, and a killed node is
        // started again.
        if (fault == Fault::LeaveCluster)
            node.isolate(false);
        else
            node.start();
    }

    // A desk whose entry names one node only, when that node leaves the
    // cluster: its scans go to its journal (one desk: all units of the
    // pass), and once the node is back they are booked once each.
    void deskOnALeftNodeAdmitsFromItsJournal()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        ClusterNodeProcess node(kDeskNode);
        const auto revive = qScopeGuard([&] { node.restore(); });
        QTemporaryDir dir;
        QSqlDatabase journal =
            OpenJournal(dir.filePath(QStringLiteral("naplo.sqlite")), QStringLiteral("naplo"));
        // This entry names only the desk node, so the desk has no other node to switch to.
        QSqlDatabase desk = OpenConnection(ClusterNodeParams(kDeskNode, tdb.name()), QStringLiteral("desk"),
                                           SessionKind::Desk);
        CatchUp(desk);
        // The journal is filled while the node is still reachable, so offline admission has the
        // pass data it needs.
        RefreshJournal(desk, journal, QStringLiteral("pult"));

        node.isolate(true);
        QStringList seen;
        for (int scan = 0; scan < kGuests; ++scan) {
            const QString card = QStringLiteral("F%1").arg(scan + 2);
            try {
                AdmitByPass(1, card, QStringLiteral("pult"), 1, desk);
                seen << QStringLiteral("online");
            } catch (const SqlError& error) {
                // Only an error that means the server is out of reach may send the scan to the
                // journal; any other error fails the test with its message.
                QVERIFY2(ServerOutOfReach(error), qPrintable(error.message()));
                const OfflineAdmission admission =
                    AdmitOffline(journal, {1, card, QStringLiteral("pult"), 1,
                                           ScanKeyForLater(1, card, QStringLiteral("pult"), 1),
                                           QDateTime::currentDateTime()});
                seen << (admission.outcome == OfflineOutcome::PassEntry
                             ? QStringLiteral("offline")
                             : OfflineRefusalText(admission.outcome));
            }
        }
        QCOMPARE(seen, QStringList(kGuests, QStringLiteral("offline")));
        node.isolate(false);
        // A second replay must book nothing, because the first one already booked every journaled
        // scan.
        QCOMPARE(ReplayJournal(journal, desk).booked, kGuests);
        QCOMPARE(ReplayJournal(journal, desk).booked, 0);
        CatchUp(desk);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE prntip = 'B';"), -1, desk),
                 kGuests);
        QCOMPARE(SqlInt(QStringLiteral("SELECT SUM(%1 - db) FROM ugyfel_jegy;").arg(kUnits), -1, desk),
                 kGuests);
        desk = QSqlDatabase();
        CloseConnection(QStringLiteral("desk"));
        // The journal is closed and its handle dropped before removeDatabase, so no live handle
        // remains when the name is removed.
        journal.close();
        journal = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("naplo"));
    }
};

QTEST_GUILESS_MAIN(TestFailover)
#include "tst_failover.moc"
