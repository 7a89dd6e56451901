// The desk on a three-node Galera cluster started by scripts/cluster-start.sh
// (OVIX_TEST_CLUSTER_*): the creation scripts loaded on one node appear on
// all, and desks on different nodes working on the same pass, ticket,
// movement, order or till at the same moment each change it once, with no
// conflict between the nodes reaching the operator. Every desk is a thread
// with a connection of its own to its node, calling the desk's store
// functions.
#include "cash/cashstore.h"
#include "cash/trafficstore.h"
#include "core/booking.h"
#include "core/errors.h"
#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "desk/entrystore.h"
#include "desk/salestore.h"
#include "support/clusterfaults.h"
#include "support/scancard.h"
#include "support/testdb.h"

#include <QMutex>
#include <QTest>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace {

// Conflicts the nodes settled so far: transactions that failed
// certification or were aborted by one that passed it first.
int Conflicts(const QString& database)
{
    int total = 0;
    for (int node = 0; node < ClusterPorts().size(); ++node) {
        QSqlDatabase db = OpenConnection(ClusterNodeParams(node, database), QStringLiteral("count"));
        QSqlQuery q = OpenQuery(QStringLiteral("SHOW GLOBAL STATUS WHERE Variable_name IN "
                                               "('wsrep_local_cert_failures', 'wsrep_local_bf_aborts');"),
                                db);
        while (q.next())
            total += q.value(1).toInt();
    }
    CloseConnection(QStringLiteral("count"));
    return total;
}

// One desk's work on its connection; `desk` counts from 0.
using DeskWork = std::function<void(QSqlDatabase db, int desk)>;

// Runs `work` on one desk a node of `nodes`, all starting together once
// every desk is connected and its node has caught up. Returns the messages
// the desks' operators would have seen.
QStringList RunDesks(const QString& database, const QList<int>& nodes, const DeskWork& work)
{
    QMutex mutex;
    QStringList shown;
    std::latch ready(nodes.size());
    std::vector<std::thread> desks;
    for (int desk = 0; desk < nodes.size(); ++desk) {
        desks.emplace_back([&, desk] {
            const QString name = QStringLiteral("desk%1").arg(desk);
            bool arrived = false;
            try {
                QSqlDatabase db =
                    OpenConnection(ClusterNodeParams(nodes.at(desk), database), name, SessionKind::Desk);
                CatchUp(db);
                ready.arrive_and_wait();
                arrived = true;
                work(db, desk);
            } catch (const OvixError& e) {
                const QMutexLocker lock(&mutex);
                shown << e.message();
            }
            if (!arrived)
                ready.count_down();
            CloseConnection(name);
        });
    }
    for (std::thread& t : desks)
        t.join();
    return shown;
}

QList<int> DesksOnNodes(int desks)
{
    QList<int> nodes;
    for (int desk = 0; desk < desks; ++desk)
        nodes << desk % 3;
    return nodes;
}

// What the schema scripts made, as one text.
QString SchemaFingerprint(QSqlDatabase db, const QString& database)
{
    const QString in = QuoteSql(database);
    return SqlStr(
        QStringLiteral("SELECT CONCAT_WS('|', "
                       "(SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = %1 AND "
                       "table_type = 'BASE TABLE'), "
                       "(SELECT COUNT(*) FROM information_schema.views WHERE table_schema = %1), "
                       "(SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = %1), "
                       "(SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = %1), "
                       "(SELECT GROUP_CONCAT(verzio) FROM verzio), "
                       "(SELECT GROUP_CONCAT(kasszatip ORDER BY kasszatip) FROM kasszatip), "
                       "(SELECT COUNT(*) FROM beallit));")
            .arg(in),
        QString(), db);
}

void InsertVenue()
{
    ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Úszás', 30);"));
    ExecSql(
        QStringLiteral("INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, egyszeri) "
                       "VALUES (1, 'Tíz úszás', 'I', 0, 1, 10, 12000, 'N'), "
                       "(2, 'Törölköző', 'N', -1, -1, NULL, 800, 'N'), "
                       "(3, 'Egyszeri belépő', 'N', -1, -1, NULL, 2200, 'I');"));
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám'), "
                           "(3, 'K2', 'Nagy Éva');"));
}

} // namespace

class TestCluster : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { OVIX_REQUIRE_CLUSTER(); }

    void scriptsLoadedOnOneNodeAppearOnAll()
    {
        TestDatabase tdb;
        const QString first = SchemaFingerprint(tdb.connectMain(), tdb.name());
        QVERIFY2(first.contains(QLatin1String("|23.0.0.67|")) && !first.startsWith(QLatin1String("0|")),
                 qPrintable(first));
        for (int node = 1; node < 3; ++node) {
            QSqlDatabase db = OpenConnection(ClusterNodeParams(node, tdb.name()), QStringLiteral("node"));
            CatchUp(db);
            QCOMPARE(SchemaFingerprint(db, tdb.name()), first);
        }
        CloseConnection(QStringLiteral("node"));
    }

    // 9 desks, 3 on each node, admit 10 times each on one pass of 40
    // occasions: the occasions are taken exactly, and what the operators see
    // is only the refusal once the pass is used up.
    void nineDesksAdmitOnOnePass()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                               "(2, 1, CURDATE() + INTERVAL 3 DAY, 40);"));
        const int conflictsBefore = Conflicts(tdb.name());

        QMutex mutex;
        QList<int> movements;
        const QStringList shown = RunDesks(tdb.name(), DesksOnNodes(9), [&](QSqlDatabase db, int desk) {
            for (int i = 0; i < 10; ++i) {
                try {
                    const int movement =
                        AdmitByPass(1, QStringLiteral("K1"), QStringLiteral("pult%1").arg(desk), 1, db)
                            .movement;
                    const QMutexLocker lock(&mutex);
                    movements << movement;
                } catch (const SqlError& e) {
                    if (e.message() != QStringLiteral("Nincs felhasználható egység."))
                        throw;
                }
            }
        });

        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        CatchUp(MainConnection());
        QCOMPARE(movements.size(), 40);
        QCOMPARE(SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel = 2;"), -1), 0);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(DISTINCT mozgas) FROM mozgas WHERE prntip = 'B';"), -1),
                 40);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(DISTINCT vanmeg) FROM mozgas WHERE prntip = 'B';"), -1),
                 40);
        // The nodes did collide: the desks rode over real conflicts.
        const int conflicts = Conflicts(tdb.name()) - conflictsBefore;
        qInfo("%d conflicts between the nodes", conflicts);
        QVERIFY(conflicts > 0);
    }

    void oneTicketScannedOnThreeNodesAdmitsOnce()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        for (int round = 0; round < 5; ++round) {
            const QString code = QStringLiteral("9900%1").arg(round, 4, 10, QLatin1Char('0'));
            ExecSql(QStringLiteral("INSERT INTO egyszeri (termek, ean) VALUES (3, %1);").arg(QuoteSql(code)));
            QAtomicInt admitted;
            const QStringList shown = RunDesks(tdb.name(), DesksOnNodes(3), [&](QSqlDatabase db, int) {
                if (AdmitOneTimeTicket(code, QStringLiteral("pult"), db) == OneTimeResult::Admitted)
                    admitted.ref();
            });
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
            QCOMPARE(admitted.loadRelaxed(), 1);
        }
        CatchUp(MainConnection());
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE prntip = 'A';"), -1), 5);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM egyszeri WHERE felhasznalva = 'I';"), -1), 5);
    }

    // Entries and sales in turn, each reversed by three desks at once.
    void oneMovementReversedOnThreeNodesIsReversedOnce()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                               "(2, 1, CURDATE() + INTERVAL 3 DAY, 10);"));
        for (int round = 0; round < 6; ++round) {
            int movement = 0;
            if (round % 2 == 0) {
                movement = AdmitByPass(1, QStringLiteral("K1"), QStringLiteral("pult"), 1).movement;
            } else {
                const int order = NewOrder(3, QStringLiteral("pult"));
                AddOrderLine(order, 2, 800.0, QStringLiteral("pult"));
                PayOrder(order, QStringLiteral("pult"));
                movement = SqlInt(QStringLiteral("SELECT m.mozgas FROM mozgas m JOIN rendeles_sor rs ON "
                                                 "rs.rendeles_sor = m.rendeles_sor WHERE rs.rendeles = %1;")
                                      .arg(order),
                                  0);
            }
            const QStringList shown = RunDesks(tdb.name(), DesksOnNodes(3), [&](QSqlDatabase db, int) {
                ReverseMovement(movement, QStringLiteral("pult"), db);
            });
            QCOMPARE(shown, QStringList(2, QStringLiteral("Bizonylat már sztornózva lett.")));
            CatchUp(MainConnection());
            QCOMPARE(
                SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE eredeti = %1;").arg(movement), -1),
                1);
        }
        // Each entry's unit came back once, each sale's cash left once.
        QCOMPARE(SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel = 2;"), -1), 10);
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(osszeg)) FROM kassza;"), QString()),
                 QStringLiteral("6|0"));
    }

    void oneOrderPaidOnTwoNodesIsBookedOnce()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        for (int round = 0; round < 3; ++round) {
            const int order = NewOrder(3, QStringLiteral("pult"));
            for (int product = 1; product <= 3; ++product)
                AddOrderLine(order, product, 1000.0 * product, QStringLiteral("pult"));
            QAtomicInt paid;
            const QStringList shown = RunDesks(tdb.name(), {1, 2}, [&](QSqlDatabase db, int) {
                if (PayOrder(order, QStringLiteral("pult"), db).tickets.size() == 1)
                    paid.ref();
            });
            QCOMPARE(shown, QStringList{QStringLiteral("A rendelés már le van könyvelve.")});
            QCOMPARE(paid.loadRelaxed(), 1);
            CatchUp(MainConnection());
            // One sale and one cash entry a line, one pass, one ticket.
            QCOMPARE(
                SqlStr(QStringLiteral(
                           "SELECT CONCAT_WS('|', COUNT(*), SUM((SELECT COUNT(*) FROM kassza k WHERE "
                           "k.mozgas = m.mozgas)), SUM((SELECT COUNT(*) FROM ugyfel_jegy uj WHERE "
                           "uj.mozgas = m.mozgas)), SUM((SELECT COUNT(*) FROM egyszeri e WHERE e.mozgas = "
                           "m.mozgas))) FROM mozgas m JOIN rendeles_sor rs ON rs.rendeles_sor = "
                           "m.rendeles_sor WHERE rs.rendeles = %1;")
                           .arg(order),
                       QString()),
                QStringLiteral("3|3|1|1"));
        }
        QCOMPARE(SqlInt(QStringLiteral("SELECT SUM(osszeg) FROM kassza;"), -1), 3 * 6000);
    }

    // One booking key run on the three nodes at once, as when a desk runs a
    // booking again after a lost answer while the first run is still under
    // way on another node: the nodes' conflict over the key leaves one
    // booking, and every run answers what that one made.
    void oneKeyOnThreeNodesBooksOnce()
    {
        TestDatabase tdb;
        tdb.connectMain();
        for (int round = 0; round < 5; ++round) {
            const QString key = QuoteSql(NewBookingKey());
            QMutex mutex;
            QStringList answers;
            const QStringList shown = RunDesks(tdb.name(), DesksOnNodes(3), [&](QSqlDatabase db, int desk) {
                const QString answer = RunRetried([&] {
                    return SqlStr(
                        QStringLiteral("CALL sp_kasszaad_kulcs(%1, 'B', 100.0, 'egyszer', 'pult%2');")
                            .arg(key)
                            .arg(desk),
                        QString(), db);
                });
                const QMutexLocker lock(&mutex);
                answers << answer;
            });
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
            QCOMPARE(answers.size(), 3);
            QCOMPARE(answers.count(answers.first()), 3);
        }
        CatchUp(MainConnection());
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(osszeg)) FROM kassza;"), QString()),
                 QStringLiteral("5|500"));
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM muveletkulcs;"), -1), 5);
    }

    // Every till entry moves the one running balance: desks on three nodes
    // adding entries together all get theirs booked, in one unbroken chain.
    void cashEntriesOnThreeNodesKeepOneBalance()
    {
        TestDatabase tdb;
        tdb.connectMain();
        const QStringList shown = RunDesks(tdb.name(), DesksOnNodes(6), [&](QSqlDatabase db, int desk) {
            for (int i = 0; i < 5; ++i)
                AddCashItem({QStringLiteral("E"), QString(), QDate(), QStringLiteral("100"),
                             QStringLiteral("pult%1").arg(desk)},
                            QStringLiteral("pult"), db);
        });
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        CatchUp(MainConnection());
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(osszeg)) FROM kassza;"), QString()),
                 QStringLiteral("30|3000"));
        QCOMPARE(SqlInt(QStringLiteral(
                            "SELECT COUNT(*) FROM vw_kassza k JOIN vw_kassza p ON p.kassza = (SELECT "
                            "MAX(kassza) FROM kassza WHERE kassza < k.kassza) WHERE k.nyito <> p.zaro;"),
                        -1),
                 0);
        QCOMPARE(SqlInt(QStringLiteral("SELECT egyenleg FROM kassza_egyenleg;"), -1), 3000);
    }
};

QTEST_GUILESS_MAIN(TestCluster)
#include "tst_cluster.moc"
