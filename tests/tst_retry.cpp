// Units of work the server rolled back whole run again: a unit that fails
// with a made-up error, and an admission that really loses a deadlock or
// waits for a lock another connection keeps, on the test server. The
// server's English reaches the operator only as the detail of a Hungarian
// sentence.
#include "core/booking.h"
#include "core/errors.h"
#include "core/retry.h"
#include "core/sqlexec.h"
#include "desk/entrystore.h"
#include "support/scancard.h"
#include "support/testdb.h"

#include <QTest>
#include <QThread>
#include <latch>
#include <thread>

namespace {

const QString kExhausted = QStringLiteral(
    "Az adatbázis más gépek egyidejű módosításai miatt többször egymás után visszautasította a műveletet, "
    "ezért semmi sem változott. Kérem, próbálja újra.");

// A guest with card K1 and one pass of five occasions (key 1), and enough
// other guests that a transaction changing all of them outweighs an entry.
void InsertGuestWithPass()
{
    ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Úszás', 30);"));
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám');"));
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) SELECT seq, CONCAT('V', seq), "
                           "'Vendég' FROM seq_10_to_209;"));
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db) VALUES "
                           "(1, 2, 1, CURDATE() + INTERVAL 3 DAY, 5);"));
}

int PassUnits()
{
    return SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel_jegy = 1;"), -1);
}

int Entries()
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE prntip = 'B';"), -1);
}

} // namespace

class TestRetry : public QObject
{
    Q_OBJECT

private slots:
    void unitRunsAgainOnlyWhenRolledBackWhole_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("sentence"); // empty: the unit succeeded

        const QString unchanged = QStringLiteral("as the server said");
        QTest::newRow("deadlock, then done") << 1213 << 2 << 3 << QString();
        QTest::newRow("lock wait time-out until the last try")
            << 1205 << kLockWaitTries - 1 << kLockWaitTries << QString();
        QTest::newRow("deadlock every time") << 1213 << 99 << kUnitTries << kExhausted;
        QTest::newRow("lock wait time-out every time") << 1205 << 99 << kLockWaitTries << kExhausted;
        QTest::newRow("a refusal is not repeated") << 1644 << 99 << 1 << unchanged;
        QTest::newRow("a duplicate key is not repeated") << 1062 << 99 << 1 << unchanged;
        QTest::newRow("a lost connection is not repeated") << 2013 << 99 << 1 << unchanged;
    }

    void unitRunsAgainOnlyWhenRolledBackWhole()
    {
        QFETCH(int, code);
        QFETCH(int, failures);
        QFETCH(int, tries);
        QFETCH(QString, sentence);
        int run = 0;
        const QString serverText = QStringLiteral("Nincs felhasználható egység.");
        try {
            const int result = RunRetried([&] {
                if (++run <= failures)
                    throw SqlError(serverText, code);
                return 42;
            });
            QVERIFY(sentence.isEmpty());
            QCOMPARE(result, 42);
        } catch (const SqlError& e) {
            QCOMPARE(e.sentence(), sentence == kExhausted ? kExhausted : SqlError(serverText, code).sentence());
            QCOMPARE(e.serverText(), serverText);
            QCOMPARE(e.serverCode(), code);
        }
        QCOMPARE(run, tries);
    }

    void serverErrorsAreToldInHungarian_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<QString>("sentence"); // empty: the text is shown as it is

        QTest::newRow("node out of its cluster")
            << 1047 << QStringLiteral("WSREP has not yet prepared node for application use")
            << QStringLiteral("Az adatbázis-kiszolgáló most nem fogad műveletet: kivált a fürtből, vagy még nem "
                              "csatlakozott vissza.");
        QTest::newRow("lost during a statement")
            << 2013 << QStringLiteral("Lost connection to server during query")
            << QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.");
        QTest::newRow("gone away") << 2006 << QStringLiteral("Server has gone away")
                                   << QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.");
        QTest::newRow("killed") << 1927 << QStringLiteral("Connection was killed")
                                << QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.");
        QTest::newRow("connection refused")
            << 2002 << QStringLiteral("Can't connect to server on '127.0.0.1' (111)")
            << QStringLiteral("Nem sikerült kapcsolódni az adatbázis-kiszolgálóhoz.");
        QTest::newRow("lock wait time-out")
            << 1205 << QStringLiteral("Lock wait timeout exceeded; try restarting transaction")
            << QStringLiteral("Egy másik gép túl sokáig foglalta a művelethez szükséges adatokat.");
        QTest::newRow("deadlock") << 1213
                                  << QStringLiteral("Deadlock found when trying to get lock; try restarting "
                                                    "transaction")
                                  << QStringLiteral("A művelet ütközött egy másik gép egyidejű módosításával.");
        QTest::newRow("disk full") << 1021 << QStringLiteral("Disk full (/tmp/x); waiting for someone to free "
                                                             "some space...")
                                   << QStringLiteral("Az adatbázis-kiszolgáló nem tud írni: megtelt a lemeze.");
        QTest::newRow("anything else") << 1064 << QStringLiteral("You have an error in your SQL syntax")
                                       << QStringLiteral("Az SQL utasítás hibás.");
        QTest::newRow("our own refusal") << 1644 << QStringLiteral("Nincs felhasználható egység.") << QString();
    }

    void serverErrorsAreToldInHungarian()
    {
        QFETCH(int, code);
        QFETCH(QString, serverText);
        QFETCH(QString, sentence);
        const SqlError error(serverText, code);
        if (sentence.isEmpty()) {
            QCOMPARE(error.message(), serverText);
            QCOMPARE(error.withOutcome(QStringLiteral("Semmi sem változott.")).message(), serverText);
            return;
        }
        QCOMPARE(error.message(), QStringLiteral("%1\nRészletek: %2 (%3)").arg(sentence, serverText).arg(code));
        QCOMPARE(error.withOutcome(QStringLiteral("Semmi sem változott.")).message(),
                 QStringLiteral("%1 Semmi sem változott.\nRészletek: %2 (%3)").arg(sentence, serverText).arg(code));
    }

    // The admission takes the units and waits to write its entry while
    // another connection holds the entries; that one then wants the pass:
    // the server rolls the lighter admission back, and the desk runs it again
    // once the other connection is done.
    void admissionThatLosesADeadlockRunsAgain()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuestWithPass();

        std::latch holdsEntries(1);
        bool signalled = false;
        int unitsSeenByOther = -1;
        QString otherError;
        std::thread other([&] {
            try {
                // A connection lives in the thread that opened it.
                QSqlDatabase db = OpenConnection(TestServer::params(tdb.name()), QStringLiteral("other"));
                ExecSql(QStringLiteral("START TRANSACTION;"), db);
                ExecSql(QStringLiteral("UPDATE ugyfel SET megjegyzes = 'sok sor' WHERE ugyfel >= 10;"), db);
                SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas FOR UPDATE;"), 0, db);
                holdsEntries.count_down();
                signalled = true;
                // Long enough for the admission to reach its entry.
                QThread::msleep(1000);
                unitsSeenByOther = SqlInt(
                    QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel_jegy = 1 FOR UPDATE;"), -1, db);
                ExecSql(QStringLiteral("COMMIT;"), db);
            } catch (const OvixError& e) {
                otherError = e.message();
                if (!signalled)
                    holdsEntries.count_down();
            }
            CloseConnection(QStringLiteral("other"));
        });
        holdsEntries.wait();
        PassEntry entry;
        QString deskError;
        try {
            entry = AdmitByPass(1, QStringLiteral("K1"), QStringLiteral("pult"), 1);
        } catch (const OvixError& e) {
            deskError = e.message();
        }
        other.join();

        QCOMPARE(otherError, QString());
        QCOMPARE(deskError, QString());
        // The other connection got the pass only because the admission's
        // first try, which had already taken a unit, was rolled back.
        QCOMPARE(unitsSeenByOther, 5);
        QCOMPARE(PassUnits(), 4);
        QCOMPARE(Entries(), 1);
        QCOMPARE(SqlInt(QStringLiteral("SELECT MAX(mozgas) FROM mozgas;"), -1), entry.movement);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE megjegyzes = 'sok sor';"), -1),
                 200);
    }

    // A pass that another connection keeps locked past every try: the desk
    // says so in Hungarian and nothing is taken or written. The desk's
    // session waits for a lock a few seconds, not the server's 50, and the
    // window is told that the desk waits meanwhile.
    void admissionThatNeverGetsThePassSaysSoInHungarian()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        QSqlDatabase desk = tdb.connectMain();
        InsertGuestWithPass();
        QCOMPARE(SqlInt(QStringLiteral("SELECT @@innodb_lock_wait_timeout * 100 + @@lock_wait_timeout;"), 0, desk),
                 kDeskLockWaitSeconds * 101);
        QVERIFY(SqlInt(QStringLiteral("SELECT @@innodb_lock_wait_timeout;"), 0,
                       tdb.connect(QStringLiteral("plain"))) > kDeskLockWaitSeconds);
        ExecSql(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1;"), desk);
        QSqlDatabase other = tdb.connect(QStringLiteral("other"));
        ExecSql(QStringLiteral("START TRANSACTION;"), other);
        SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel_jegy = 1 FOR UPDATE;"), -1, other);

        QList<bool> waits;
        SetBookingWaitHandler([&waits](bool waiting) { waits << waiting; });
        try {
            AdmitByPass(1, QStringLiteral("K1"), QStringLiteral("pult"), 1);
            QFAIL("the admission went through a locked pass");
        } catch (const SqlError& e) {
            QCOMPARE(e.sentence(), kExhausted);
            QCOMPARE(e.serverCode(), 1205);
        }
        SetBookingWaitHandler({});
        QCOMPARE(waits, (QList<bool>{true, false}));
        ExecSql(QStringLiteral("ROLLBACK;"), other);
        QCOMPARE(PassUnits(), 5);
        QCOMPARE(Entries(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRetry)
#include "tst_retry.moc"
