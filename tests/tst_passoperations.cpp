/*
 * Checks the desk's pass operations against a real test database: selling a pass to a guest,
 * giving one to every guest, deleting the passes of a type, changing a pass's expiry, deleting one
 * pass, generating card-only guests, and rerunning a pass change that loses a deadlock. Each test
 * builds its own TestDatabase, seeds it through InsertVenue and AddPass, and scripts the dialogs
 * by window class name and the message boxes by queued answers. It then calls the operation and
 * checks the resulting rows with SQL helpers. The data functions supply rows whose columns the
 * matching test functions read with QFETCH, and the permission cases override the Rendszergazda
 * flag that init sets.
 */
#include "common/runstate.h"
#include "core/booking.h"
#include "core/connection.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "desk/deskdocuments.h"
#include "desk/passoperations.h"
#include "desk/passstore.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <thread>

namespace {

// Guests 2 and 3 are live, 4 is deleted, 1 is the cash-sale guest. Product
// 2 is a pass of 10 uses of ticket type 1 (30 days); product 1 is plain.
void InsertVenue()
{
    // Guest 1 is not inserted here, so it must already exist in a fresh TestDatabase;
    // generateCards relies on this when it counts one ugyfel row before any card is made.
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, torolve) VALUES "
                           "(2, '10000002', 'Albert Kolos', 'N'), (3, '10000003', 'Kovács Anna', 'N'),"
                           "(4, '10000004', 'Törölt Teréz', 'I');"));
    // No product sells ticket type 2, so deletePassesOfEveryone can use it as the type whose
    // passes must survive.
    ExecSql(QStringLiteral(
        "INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Uszoda', 30), (2, 'Szauna', 60);"));
    // Product 1 is marked 'N' with -1 in berlettip and jegy, so a chooser that offers passes only
    // lists just product 2. The 14650 price is the sum the sale tests expect in kassza.
    ExecSql(
        QStringLiteral("INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
                       "(1, 'Törölköző', 'N', -1, -1, NULL, 1200),"
                       "(2, 'Uszoda 10 alkalom', 'I', 0, 1, 10, 14650);"));
}

// The expiry is pasted into the SQL unquoted, so callers pass an expression such as "CURDATE() +
// INTERVAL 5 DAY". The returned key lets a test address the pass it made.
int AddPass(int guest, int ticketType, const QString& expiry, int uses)
{
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES (%1, %2, %3, %4);")
                .arg(guest)
                .arg(ticketType)
                .arg(expiry)
                .arg(uses));
    // LAST_INSERT_ID is kept per connection, so it has to run on the same connection as the insert
    // above. 0 is SqlInt's fallback when the query yields no value.
    return SqlInt(QStringLiteral("SELECT LAST_INSERT_ID();"), 0);
}

// "guest:type:uses" of every pass, in key order.
QStringList Passes(const QString& where = QStringLiteral("1"))
{
    QStringList passes;
    // The where text is pasted in as raw SQL; the default "1" matches every row. A row for guest 2
    // with 10 uses of ticket type 1 becomes "2:1:10".
    QSqlQuery q = OpenQuery(
        QStringLiteral("SELECT ugyfel, jegy, db FROM ugyfel_jegy WHERE %1 ORDER BY ugyfel_jegy;").arg(where));
    while (q.next())
        passes << QStringLiteral("%1:%2:%3")
                      .arg(q.value(0).toInt())
                      .arg(q.value(1).toInt())
                      .arg(q.value(2).toInt());
    return passes;
}

int Count(const QString& table)
{
    // The -1 fallback keeps a failed query from matching an expected count of 0.
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table), -1);
}

// Answers a chooser list on the row with the key.
DialogScript::Handler AcceptKey(int key)
{
    return [key](QDialog* d) {
        // On failure QVERIFY returns from this lambda, so the accept action is not triggered when
        // the key is missing from the list.
        QVERIFY(qobject_cast<ListWindow*>(d)->moveToKey(key));
        Child<QAction>(d, "aElfogad")->trigger();
    };
}

} // namespace

// Each private slot is a test that Qt Test runs in turn, calling init before each one. The
// temporary directory lives as long as the object, so the run record written there stays valid
// across the tests.
class TestPassOperations : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        QVERIFY(m_dir.isValid());
        // With the flag set, every operation passes its permission check unless a test clears it
        // through Beall().
        FreshRunRecord(m_dir.path()).Rendszergazda = true;
    }

    // "Termék vesz" offers passes only and sells at once: the pass, the
    // receipt of this sale's order and the cash entry of its movement.
    void buyProduct()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        RecordedDeskDocuments documents;
        DialogScript dialogs;
        // The first chooser is closed without a choice, so the sale must return false and leave no
        // order behind.
        dialogs.once(QStringLiteral("Tfrm_TorzsTermek"), [](QDialog* d) {
            QCOMPARE(Column(d, QStringLiteral("termek_nev")),
                     QStringList{QStringLiteral("Uszoda 10 alkalom")});
            Child<QAction>(d, "aBezar")->trigger();
        });
        QVERIFY(!BuyProductForGuest(nullptr, 2));
        QCOMPARE(Count(QStringLiteral("rendeles")), 0);

        // The second call accepts product 2, the only row the chooser lists.
        dialogs.once(QStringLiteral("Tfrm_TorzsTermek"), AcceptKey(2));
        QVERIFY(BuyProductForGuest(nullptr, 2));
        // The expiry comes from ticket type 1's 30 days and the uses from the product's 10, so
        // only a pass built that way matches this filter.
        QCOMPARE(Passes(QStringLiteral("lejarat = CURDATE() + INTERVAL 30 DAY")),
                 QStringList{QStringLiteral("2:1:10")});
        // Guest 2 has exactly one order here, so it must be the one the receipt was requested for.
        const int order = SqlInt(QStringLiteral("SELECT rendeles FROM rendeles WHERE ugyfel = 2;"), -1);
        QCOMPARE(documents.recorded().size(), 1);
        QCOMPARE(documents.recorded().first().kind, DeskDocumentKind::Receipt);
        QCOMPARE(documents.recorded().first().key, order);
        const int movement =
            SqlInt(QStringLiteral("SELECT mozgas FROM mozgas WHERE ugyfel = 2 AND prntip = 'S';"), -1);
        // The movement of the sale must have exactly one cash entry, carrying the product's full
        // price of 14650.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(osszeg)) FROM kassza WHERE mozgas = %1;")
                       .arg(movement),
                   QString()),
            QStringLiteral("1|14650"));
        // No cash entry may exist beyond that one.
        QCOMPARE(Count(QStringLiteral("kassza")), 1);
    }

    // The cash entry is made with the sale: a receipt that fails to print
    // leaves the sold pass in the till.
    void buyProductWhoseReceiptFailsToPrint()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        // The document seam is replaced by a printer that always throws, so the failure happens
        // after the sale has been written.
        const SeamOverride<void(const DeskDocumentRequest&)> printer(
            DeskDocumentSeam(),
            [](const DeskDocumentRequest&) { throw OvixError(QStringLiteral("A nyomtató nem válaszol.")); });
        DialogScript dialogs;
        dialogs.once(QStringLiteral("Tfrm_TorzsTermek"), AcceptKey(2));
        try {
            BuyProductForGuest(nullptr, 3);
            QFAIL("the failed receipt was not reported");
        } catch (const OvixError& e) {
            // The message has to state that both the sale and the till entry happened before it
            // appends the printer's error.
            QCOMPARE(e.message(),
                     QStringLiteral("A bérlet eladása megtörtént, a kasszába is bekerült. Utána hiba "
                                    "történt:\nA nyomtató nem válaszol."));
        }
        // Despite the exception, guest 3 keeps the pass and the till keeps the price.
        QCOMPARE(Passes(), QStringList{QStringLiteral("3:1:10")});
        QCOMPARE(SqlInt(QStringLiteral("SELECT SUM(osszeg) FROM kassza;"), 0), 14650);
    }

    // "Mindenkinek egy bérlet" offers every product and, after a yes, gives
    // one to every listed guest (not the cash-sale guest, not the deleted
    // one) without receipt or cash entry.
    void givePassToEveryone_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("passes");
        const QString question = QStringLiteral("A kiadás nem visszafordítható. Folytassam?");
        // Without the right, only the refusal is shown and the question is never asked, so the
        // queued answer is not used.
        QTest::newRow("no right") << false << true
                                  << QStringList{QStringLiteral("Nincs jogosultság a művelethez.")}
                                  << QStringList();
        QTest::newRow("no") << true << false << QStringList{question} << QStringList();
        // After a yes, only guests 2 and 3 receive the pass: guest 1 is the cash-sale guest and
        // guest 4 is deleted.
        QTest::newRow("yes") << true << true
                             << QStringList{question, QStringLiteral("Bérletek kiadása kész.")}
                             << QStringList{QStringLiteral("2:1:10"), QStringLiteral("3:1:10")};
    }

    void givePassToEveryone()
    {
        QFETCH(bool, right);
        QFETCH(bool, yes);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, passes);
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        // This overrides the value init set, for this data row only.
        Beall().Rendszergazda = right;
        RecordedDeskDocuments documents;
        ScriptedMessageBoxes shown;
        // One answer is queued, for the irreversibility question.
        shown.pushAnswer(yes);
        DialogScript dialogs;
        // The handler is registered with on rather than once, and it checks that this chooser
        // lists both products, the plain one too.
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek"), [](QDialog* d) {
            QCOMPARE(Column(d, QStringLiteral("termek_nev")),
                     (QStringList{QStringLiteral("Törölköző"), QStringLiteral("Uszoda 10 alkalom")}));
            AcceptKey(2)(d);
        });
        QProgressBar progress;
        progress.hide();
        // While the database works, the bar shows that the desk is busy.
        QStringList barWhileWaiting;
        // The bar's state is recorded only when a wait begins, so that each database wait shows
        // whether the bar was in busy mode then.
        SetBookingWaitHandler([&](bool waiting) {
            if (waiting)
                barWhileWaiting << QStringLiteral("%1 %2-%3")
                                       .arg(progress.isVisible())
                                       .arg(progress.minimum())
                                       .arg(progress.maximum());
        });
        // The operation returns true only when the right is set and the answer is yes.
        QCOMPARE(GivePassToEveryone(nullptr, &progress), right && yes);
        // The handler captures locals by reference, so it is cleared before they go out of scope.
        SetBookingWaitHandler({});
        QCOMPARE(Texts(shown), boxes);
        QCOMPARE(Passes(), passes);
        QVERIFY(progress.isHidden());
        // "1 0-0" means the bar was visible with a 0-0 range, the Qt busy indicator; exactly one
        // wait happens, and only when passes are given.
        QCOMPARE(barWhileWaiting, right && yes ? QStringList{QStringLiteral("1 0-0")} : QStringList());
        if (right && yes) {
            // Afterwards the bar counts the two guests given a pass and stands full.
            QCOMPARE(progress.maximum(), 2);
            QCOMPARE(progress.value(), 2);
        }
        // Giving passes away writes no cash entry and requests no document.
        QCOMPARE(Count(QStringLiteral("kassza")), 0);
        QVERIFY(documents.recorded().isEmpty());
    }

    // Every pass of the chosen type goes, expired ones too; other types stay.
    void deletePassesOfEveryone_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("passes");
        // Guest 2's type 1 pass is still valid, guest 3's expired five days ago, and guest 2's
        // type 2 pass expires today.
        const QStringList all{QStringLiteral("2:1:5"), QStringLiteral("3:1:4"), QStringLiteral("2:2:3")};
        const QString question = QStringLiteral("A törlés nem visszafordítható. Folytassam?");
        QTest::newRow("no right") << false << true
                                  << QStringList{QStringLiteral("Nincs jogosultság a művelethez.")} << all;
        QTest::newRow("no") << true << false << QStringList{question} << all;
        // After a yes, only the type 2 pass is left, so the expired type 1 pass went as well.
        QTest::newRow("yes") << true << true << QStringList{question, QStringLiteral("Jegyek törlése kész.")}
                             << QStringList{QStringLiteral("2:2:3")};
    }

    void deletePassesOfEveryone()
    {
        QFETCH(bool, right);
        QFETCH(bool, yes);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, passes);
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        AddPass(2, 1, QStringLiteral("CURDATE() + INTERVAL 5 DAY"), 5);
        AddPass(3, 1, QStringLiteral("CURDATE() - INTERVAL 5 DAY"), 4);
        AddPass(2, 2, QStringLiteral("CURDATE()"), 3);
        Beall().Rendszergazda = right;
        ScriptedMessageBoxes shown;
        shown.pushAnswer(yes);
        DialogScript dialogs;
        // The chooser picks ticket type 1, the type whose passes are deleted.
        dialogs.on(QStringLiteral("Tfrm_TorzsJegy"), AcceptKey(1));
        QCOMPARE(DeletePassesOfEveryone(nullptr), right && yes);
        QCOMPARE(Texts(shown), boxes);
        QCOMPARE(Passes(), passes);
    }

    // The date dialog "Új lejárat" starts on the pass's expiry (today when
    // there is no pass); OK writes the date, Mégsem nothing. A date in the
    // past takes the pass off the guest's list but keeps the row.
    void changePassExpiry_data()
    {
        QTest::addColumn<bool>("pass");
        // Only the 40 days of "later" and the -1 of "yesterday" are written; the other rows leave
        // the 5 days AddPass set.
        QTest::addColumn<int>("daysFromToday"); // the date picked
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<int>("listed");
        QTest::newRow("later") << true << 40 << true << QStringLiteral("CURDATE() + INTERVAL 40 DAY") << 1;
        QTest::newRow("yesterday") << true << -1 << true << QStringLiteral("CURDATE() - INTERVAL 1 DAY") << 0;
        QTest::newRow("Mégsem") << true << 40 << false << QStringLiteral("CURDATE() + INTERVAL 5 DAY") << 1;
        // With no pass, the dialog opens on today; OK makes the call return true but writes no
        // date.
        QTest::newRow("no pass") << false << 40 << true << QStringLiteral("CURDATE() + INTERVAL 5 DAY") << 1;
    }

    void changePassExpiry()
    {
        QFETCH(bool, pass);
        QFETCH(int, daysFromToday);
        QFETCH(bool, ok);
        QFETCH(QString, expiry);
        QFETCH(int, listed);
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        const int key = AddPass(2, 1, QStringLiteral("CURDATE() + INTERVAL 5 DAY"), 5);
        // Today is taken from the server, so the expected dates follow its CURDATE and not the
        // client's clock.
        const QDate today = SqlDateTime(QStringLiteral("SELECT CURDATE();"), QDateTime()).date();
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Datum"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Új lejárat"));
            auto* box = Child<QDateEdit>(d, "DateTimePicker1");
            QCOMPARE(box->date(), pass ? today.addDays(5) : today);
            box->setDate(today.addDays(daysFromToday));
            Click(d, ok ? "OKButton" : "CancelButton");
        });
        // Key 0 is passed where no pass is meant.
        QCOMPARE(ChangePassExpiry(nullptr, pass ? key : 0), ok);
        // Exactly one pass row must carry the expected expiry, which also shows that the row is
        // kept when the date is in the past.
        QCOMPARE(
            SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel_jegy WHERE lejarat = %1;").arg(expiry), -1),
            1);
        // The view lists a pass only while it has not expired, so "yesterday" expects 0 rows here.
        QCOMPARE(SqlInt(QStringLiteral(
                            "SELECT COUNT(*) FROM vw_ugyfel_jegy WHERE ugyfel = 2 AND lejarat >= CURDATE();"),
                        -1),
                 listed);
        // The guest's total in vw_ugyfel follows the listed passes: one listed pass gives 1 × 5 =
        // 5 uses and none gives 0.
        QCOMPARE(SqlInt(QStringLiteral("SELECT db FROM vw_ugyfel WHERE ugyfel = 2;"), -1), listed * 5);
    }

    void deletePass()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        const int key = AddPass(2, 1, QStringLiteral("CURDATE()"), 5);
        AddPass(3, 1, QStringLiteral("CURDATE()"), 4);
        ScriptedMessageBoxes shown;
        // Answers are used in queue order: the first call gets no, the second yes.
        shown.pushAnswer(false);
        shown.pushAnswer(true);
        QVERIFY(!DeletePass(nullptr, key));
        QCOMPARE(Passes().size(), 2);
        QVERIFY(DeletePass(nullptr, key));
        QCOMPARE(Passes(), QStringList{QStringLiteral("3:1:4")});
        // Both calls ask the same question.
        QCOMPARE(Texts(shown), QStringList(2, QStringLiteral("Valóban töröljem a sort?")));
        QCOMPARE(shown.recorded().first().caption, QStringLiteral("Megerősítés"));
    }

    // A change of a pass also writes its guest's total, so it meets a sale,
    // which holds the guest and then the pass, in the opposite order. The
    // server rolls the change back as the deadlock's victim; it runs again.
    void passChangeThatLosesADeadlockRunsAgain_data()
    {
        QTest::addColumn<std::function<void(int, QSqlDatabase)>>("change");
        QTest::addColumn<QString>("after");
        // A new expiry leaves one row with that date, "1|" followed by the ISO date.
        QTest::newRow("expiry") << std::function<void(int, QSqlDatabase)>([](int pass, QSqlDatabase db) {
            SetPassExpiry(pass, QDate::currentDate().addDays(5), db);
        }) << QStringLiteral("1|%1").arg(QDate::currentDate().addDays(5).toString(Qt::ISODate));
        // With the row gone, MAX gives NULL and IFNULL turns it into an empty string, hence "0|".
        QTest::newRow("pass deleted") << std::function<void(int, QSqlDatabase)>(
                                             [](int pass, QSqlDatabase db) { DeletePassRow(pass, db); })
                                      << QStringLiteral("0|");
        // Ticket type 1 is the type of guest 2's only pass, so that pass is removed as well.
        QTest::newRow("passes of a type deleted")
            << std::function<void(int, QSqlDatabase)>([](int, QSqlDatabase db) { DeletePassesOfType(1, db); })
            << QStringLiteral("0|");
    }

    void passChangeThatLosesADeadlockRunsAgain()
    {
        QFETCH(std::function<void(int, QSqlDatabase)>, change);
        QFETCH(QString, after);
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        const int pass = AddPass(2, 1, QStringLiteral("CURDATE() + INTERVAL 10 DAY"), 5);

        // The rival holds the guest's row, and weighs more than the change,
        // so that the server picks the change as the victim.
        QSqlDatabase rival = OpenConnection(TestServer::params(tdb.name()), QStringLiteral("rival"));
        // Closed, so rolled back, on every way out, before the database is dropped.
        const auto closeRival = qScopeGuard([&rival] {
            rival = QSqlDatabase();
            CloseConnection(QStringLiteral("rival"));
        });
        ExecSql(QStringLiteral("START TRANSACTION;"), rival);
        ExecSql(QStringLiteral("UPDATE ugyfel SET ugyfel_nev = 'Albert Kolos' WHERE ugyfel = 2;"), rival);
        // Fifty new jegy rows make the rival's transaction the larger one.
        ExecSql(QStringLiteral("INSERT INTO jegy (jegy_nev) SELECT CONCAT('x', seq) FROM seq_1_to_50;"),
                rival);

        // Only the thread writes this, and it is read only after the join.
        QString failed;
        // The change runs on a connection of its own in another thread, since it blocks on the
        // guest row that the rival holds.
        std::jthread changing([&] {
            QSqlDatabase db = OpenConnection(TestServer::params(tdb.name()), QStringLiteral("changing"));
            try {
                change(pass, db);
            } catch (const SqlError& e) {
                failed = e.message();
            }
            // The handle is dropped first so that no copy of the connection is still in use when
            // it is closed.
            db = QSqlDatabase();
            CloseConnection(QStringLiteral("changing"));
        });
        const auto waiting = [] {
            // The server fills this table from a cache it renews only after
            // 0.1 s without readers.
            QThread::msleep(150);
            return SqlInt(QStringLiteral("SELECT COUNT(*) FROM information_schema.innodb_trx "
                                         "WHERE trx_state = 'LOCK WAIT';"),
                          0);
        };
        // The rival's next statement has to come only after the change waits for the guest row;
        // the wait is polled for up to 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(waiting(), 1, 10000);
        // The rival now reaches for the pass the change holds.
        ExecSql(QStringLiteral("UPDATE ugyfel_jegy SET db = db WHERE ugyfel = 2;"), rival);
        ExecSql(QStringLiteral("ROLLBACK;"), rival);
        // The join makes sure the change and its rerun have finished before the checks read the
        // tables.
        changing.join();

        // The deadlock must not reach the caller as an SqlError; the rerun absorbs it.
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT(COUNT(*), '|', IFNULL(MAX(lejarat), '')) FROM ugyfel_jegy "
                                  "WHERE ugyfel = 2;"),
                   QString()),
            after);
        // The stored total must match the one the view computes; the -1 and -2 fallbacks keep two
        // failed queries from comparing equal.
        QCOMPARE(SqlInt(QStringLiteral("SELECT osszes_db FROM ugyfel WHERE ugyfel = 2;"), -1),
                 SqlInt(QStringLiteral("SELECT db FROM vw_ugyfel WHERE ugyfel = 2;"), -2));
    }

    // 504 new guests with the EAN-8 cards 32122015 ... 32127041.
    void generateCards()
    {
        TestDatabase tdb;
        tdb.connectMain();
        ScriptedMessageBoxes shown;
        // The first call gets no and the second yes, from the queued answers.
        shown.pushAnswer(false);
        shown.pushAnswer(true);
        QVERIFY(!GenerateCards(nullptr));
        // The refused run leaves only guest 1.
        QCOMPARE(Count(QStringLiteral("ugyfel")), 1);
        QVERIFY(GenerateCards(nullptr));
        QCOMPARE(Texts(shown), QStringList(2, QStringLiteral("Valóban generálsz belépőkártyákat?")));
        // Every generated guest is live and has no name, and the cards span the range in the
        // comment above.
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT CONCAT(COUNT(*), '|', MIN(kartya), '|', MAX(kartya), '|', "
                            "SUM(torolve = 'N'), '|', COUNT(ugyfel_nev)) FROM ugyfel WHERE ugyfel > 1;"),
                        QString()),
                 QStringLiteral("504|32122015|32127041|504|0"));
        // Three cards from inside the range are spot-checked.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE kartya IN ('32122022', '32123005', "
                                       "'32127034');"),
                        -1),
                 3);
    }

    // A card that exists stops the run with the database's error, which says
    // that the cards before it stay. Without the right nothing happens.
    void generateCardsStopsOnAnExistingCard()
    {
        TestDatabase tdb;
        tdb.connectMain();
        // This guest takes a key above 1 and holds a card from inside the generated range.
        ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya, ugyfel_nev) VALUES ('32123005', 'Már van');"));
        ScriptedMessageBoxes shown;
        // Every question is answered yes without queueing one answer per box.
        shown.setDefaultAnswer(true);
        try {
            GenerateCards(nullptr);
            QFAIL("a card that exists was generated again");
        } catch (const SqlError& e) {
            // The message has to give the 99 cards made before the clash and the card that
            // clashed, then append the database's own duplicate-entry details.
            QVERIFY2(e.message().startsWith(QStringLiteral(
                         "Ez az érték már szerepel az adatbázisban, másodszor nem tárolható. 99 új kártya "
                         "elkészült, a(z) 32123005 és az utána következők nem.\nRészletek: Duplicate entry")),
                     qPrintable(e.message()));
        }
        // The 99 cards made before the clash stay as nameless guests, the last one being 32122992;
        // the guest added above has a name, so it is not counted.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MAX(kartya)) FROM ugyfel WHERE ugyfel_nev IS "
                                  "NULL AND ugyfel > 1;"),
                   QString()),
            QStringLiteral("99|32122992"));

        Beall().Rendszergazda = false;
        shown.clearRecorded();
        // Without the right the call returns false and shows only the refusal.
        QVERIFY(!GenerateCards(nullptr));
        QCOMPARE(Texts(shown), QStringList{QStringLiteral("Nincs jogosultság a művelethez.")});
        // 101 rows are guest 1, the guest added above and the 99 cards made before the clash, so
        // the refused run added none.
        QCOMPARE(Count(QStringLiteral("ugyfel")), 101);
    }

private:
    // The run record of each test is written here, and the directory is removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

// Creates the application object that the dialogs need and runs every private slot as a test.
QTEST_MAIN(TestPassOperations)
#include "tst_passoperations.moc"
