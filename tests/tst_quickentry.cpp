// The quick-entry page of the real main window on a test database, driven as
// a card reader drives it: the code typed into the card box, then Enter.
#include "core/errors.h"
#include "core/sqlexec.h"
#include "desk/deskdocuments.h"
#include "desk/mainwindow.h"
#include "desk/quickentrypage.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSemaphore>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <thread>

namespace {

const QString kRepeat = QStringLiteral("Ismételt kártyahasználat. Várjon 3 másodpercet!");
const QString kNoUnits = QStringLiteral("Nincs felhasználható egység.");
const QString kInvalid = QStringLiteral("Érvénytelen kártya, vagy belépőjegy");

// Two ticket types, Szauna (with units, slot 1) and Uszoda (slot 2); guests
// with passes (key = guest key * 10 + ticket type), one of them saved without
// a card, and one unused one-time ticket.
void InsertVenue(QSqlDatabase db)
{
    ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES "
                           "(1, 'Uszoda', 'N', 60), (2, 'Szauna', 'I', 30);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO termek (termek, termek_nev, egyszeri, ar) VALUES "
                           "(3, 'Egyszeri belépőjegy', 'I', 2200);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, megjegyzes) VALUES "
                           "(2, '10000002', 'Kiss Anna', 'Reggel úszik.'),"
                           "(3, '10000003', 'Nagy Béla', NULL),"
                           "(4, '10000004', 'Tóth Ödön', NULL),"
                           "(5, '01234567', 'Szabó Éva', NULL),"
                           "(6, 'X%4', 'Vég Elek', NULL),"
                           "(7, '', 'Kártya Nélküli', NULL);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db) VALUES "
                           "(21, 2, 1, CURDATE() + INTERVAL 30 DAY, 5),"
                           "(31, 3, 1, CURDATE() - INTERVAL 1 DAY, 5),"
                           "(41, 4, 1, CURDATE() + INTERVAL 30 DAY, 0),"
                           "(51, 5, 1, CURDATE(), 2),"
                           "(52, 5, 2, CURDATE() + INTERVAL 30 DAY, 10),"
                           "(61, 6, 1, CURDATE() + INTERVAL 30 DAY, 2),"
                           "(71, 7, 1, CURDATE() + INTERVAL 30 DAY, 5),"
                           "(72, 7, 2, CURDATE() + INTERVAL 30 DAY, 5);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO egyszeri (egyszeri, termek, ean) VALUES (1, 3, '99000011');"), db);
}

// The box's text fits it whole: none of it is scrolled out of sight.
bool ShowsWhole(const QLineEdit* box)
{
    return QFontMetrics(box->font()).horizontalAdvance(box->text()) + 12 <= box->width();
}

int PassUnits(int pass)
{
    return SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel_jegy = %1;").arg(pass), -1);
}

// Statements this connection has sent so far, this question not counted.
int StatementsSent()
{
    return SqlInt(QStringLiteral("SELECT VARIABLE_VALUE - 1 FROM information_schema.SESSION_STATUS "
                                 "WHERE VARIABLE_NAME = 'QUESTIONS';"),
                  0);
}

int MovementCount()
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas;"), -1);
}

// The main window on the quick-entry page, with every sound, document and
// box recorded.
struct Desk : DeskWindow
{
    QuickEntryPage* page = nullptr;
    QLineEdit* card = nullptr;

    explicit Desk(const std::function<void(QSqlDatabase)>& fill = InsertVenue) : DeskWindow(fill, 1)
    {
        page = window->findChild<QuickEntryPage*>(QStringLiteral("p01"));
        card = Child<QLineEdit>(page, "CardBox");
    }

    void scan(const QString& code) { Scan(card, code); }
    void pickSlot(int n)
    {
        Child<QToolButton>(page, qPrintable(QStringLiteral("aJegy%1Button").arg(n)))->click();
    }
    QTimer* lock() const { return Child<QTimer>(page, "Timer2"); }
    QString counter() const { return Child<QLabel>(page, "CounterLabel")->text(); }
    QStringList entries() const { return Column(page->todaysEntries(), QStringLiteral("ugyfel_nev")); }
};

} // namespace

class TestQuickEntry : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    void passEntryTakesAUnitListsItAndCounts()
    {
        Desk d;
        d.pickSlot(2);
        QCOMPARE(d.page->selectedTicketType(), 1);
        d.scan(QStringLiteral("10000002"));

        QCOMPARE(PassUnits(21), 4);
        QCOMPARE(d.card->text(), QString());
        QCOMPARE(d.window->focusWidget(), d.card);
        QCOMPARE(d.entries(), QStringList{QStringLiteral("Kiss Anna")});
        QCOMPARE(d.page->todaysEntries().value(0, QStringLiteral("jegy_nev")).toString(),
                 QStringLiteral("Uszoda"));
        QVERIFY2(d.counter().startsWith(QStringLiteral("Belépők száma ma: 1         Ovix.Net")),
                 qPrintable(d.counter()));
        QCOMPARE(Child<QPlainTextEdit>(d.page, "EntryNoteBox")->toPlainText(),
                 QStringLiteral("Reggel úszik."));
        // The ticket of exactly this entry, and no sound for a success.
        const int movement = SqlInt(QStringLiteral("SELECT mozgas FROM mozgas WHERE ugyfel = 2;"), 0);
        QCOMPARE(d.docs.recorded().size(), 1);
        QCOMPARE(d.docs.recorded().first().kind, DeskDocumentKind::EntryTicket);
        QCOMPARE(d.docs.recorded().first().key, movement);
        QVERIFY(d.sounds.recorded().isEmpty());
        QVERIFY(d.boxes.recorded().isEmpty());
        QVERIFY(d.lock()->isActive());
        QCOMPARE(d.lock()->interval(), 3000);
    }

    // The same card again while locked changes nothing; the lock ends when
    // its timer fires or when another card has been admitted.
    void repeatLock_data()
    {
        QTest::addColumn<bool>("timerFires");
        QTest::newRow("timer fires") << true;
        QTest::newRow("another card admitted") << false;
    }
    void repeatLock()
    {
        QFETCH(bool, timerFires);
        Desk d;
        d.window->resize(800, 600); // the message is wider than the box in the card font
        d.pickSlot(2);
        d.scan(QStringLiteral("10000002"));
        d.scan(QStringLiteral("10000002"));

        QCOMPARE(d.card->text(), kRepeat);
        QCOMPARE(d.card->selectedText(), kRepeat);
        QVERIFY2(ShowsWhole(d.card), qPrintable(QString::number(d.card->font().pointSize())));
        QCOMPARE(d.sounds.recorded(), QList<SoundKind>{SoundKind::Hand});
        QCOMPARE(PassUnits(21), 4);
        QCOMPARE(MovementCount(), 1);
        QCOMPARE(d.docs.recorded().size(), 1);
        QCOMPARE(d.entries(), QStringList{QStringLiteral("Kiss Anna")});

        if (timerFires) {
            d.lock()->setInterval(0);
            QTRY_VERIFY(!d.lock()->isActive());
        } else {
            // The lock already running keeps its count.
            const int left = d.lock()->remainingTime();
            QTest::qWait(20);
            d.scan(QStringLiteral("01234567"));
            QCOMPARE(PassUnits(51), 1);
            QVERIFY(d.lock()->isActive());
            QVERIFY2(d.lock()->remainingTime() < left, qPrintable(QString::number(left)));
        }
        // The scanned code replaces the selected message, in the card font.
        TypeInto(d.card, QStringLiteral("1"));
        QCOMPARE(d.card->font().pointSize(), 36);
        d.card->clear();
        d.scan(QStringLiteral("10000002"));
        QCOMPARE(d.card->text(), QString());
        QCOMPARE(PassUnits(21), 3);
        QCOMPARE(d.sounds.recorded().size(), 1);
    }

    void refusalsShowTheirTextAndChangeNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("message");
        QTest::newRow("expired pass") << QStringLiteral("10000003") << 2 << kNoUnits;
        QTest::newRow("no units left") << QStringLiteral("10000004") << 2 << kNoUnits;
        QTest::newRow("no pass of the chosen type") << QStringLiteral("10000002") << 1 << kNoUnits;
        QTest::newRow("nobody's card") << QStringLiteral("55555555") << 2 << kInvalid;
        QTest::newRow("quote in the code") << QStringLiteral("5'5\\") << 2 << kInvalid;
        QTest::newRow("blanks only") << QStringLiteral("   ") << 2 << kInvalid;
    }
    void refusalsShowTheirTextAndChangeNothing()
    {
        QFETCH(QString, code);
        QFETCH(int, slot);
        QFETCH(QString, message);
        Desk d;
        const QString units = SqlStr(QStringLiteral("SELECT GROUP_CONCAT(db) FROM ugyfel_jegy;"), QString());
        d.pickSlot(slot);
        d.scan(code);

        QCOMPARE(d.card->text(), message);
        QCOMPARE(d.card->selectedText(), message);
        QVERIFY(ShowsWhole(d.card));
        QCOMPARE(d.sounds.recorded(), QList<SoundKind>{SoundKind::Hand});
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(db) FROM ugyfel_jegy;"), QString()), units);
        QCOMPARE(MovementCount(), 0);
        QVERIFY(d.docs.recorded().isEmpty());
        QVERIFY(d.boxes.recorded().isEmpty());
        QVERIFY(!d.lock()->isActive());
        QVERIFY(d.page->todaysEntries().isOpen());
        QVERIFY(!d.counter().startsWith(QStringLiteral("Belépők")));
    }

    // Blanks around the code go; a reader on the wrong keyboard layout sends
    // Ö for 0. A pass that expires today still admits.
    void codesThatAdmit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pass");
        QTest::addColumn<QString>("guest");
        QTest::newRow("Ö for 0") << "Ö1234567" << 51 << "Szabó Éva";
        QTest::newRow("blanks around") << "  01234567 " << 51 << "Szabó Éva";
        QTest::newRow("placeholder-like card") << "x%4" << 61 << "Vég Elek";
    }
    void codesThatAdmit()
    {
        QFETCH(QString, typed);
        QFETCH(int, pass);
        QFETCH(QString, guest);
        Desk d;
        d.pickSlot(2);
        d.scan(typed);
        QCOMPARE(d.card->text(), QString());
        QCOMPARE(PassUnits(pass), 1);
        QCOMPARE(d.entries(), QStringList{guest});
    }

    void oneTimeTicketAdmitsOnce()
    {
        Desk d;
        d.scan(QStringLiteral("99000011"));
        QCOMPARE(d.card->text(), QStringLiteral("Beléphet"));
        QCOMPARE(d.card->selectedText(), QStringLiteral("Beléphet"));
        QCOMPARE(d.sounds.recorded(), QList<SoundKind>{SoundKind::Exclamation});
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT(felhasznalva, dat_felhasznalva IS NOT NULL) FROM egyszeri;"),
                   QString()),
            QStringLiteral("I1"));
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT(prntip, ugyfel, termek, db, ar, felhasznalo) FROM mozgas;"),
                   QString()),
            QStringLiteral("A1310rendszergazda"));
        QCOMPARE(d.entries(), QStringList{QStringLiteral("Készpénzes vásárló")});
        QCOMPARE(d.page->todaysEntries().value(0, QStringLiteral("jegy_nev")).toString(),
                 QStringLiteral("Egyszeri belépőjegy"));
        // No ticket, no lock, no counter.
        QVERIFY(d.docs.recorded().isEmpty());
        QVERIFY(!d.lock()->isActive());
        QVERIFY(!d.counter().startsWith(QStringLiteral("Belépők")));

        d.scan(QStringLiteral("99000011"));
        QCOMPARE(d.card->text(), kInvalid);
        QCOMPARE(d.sounds.recorded(), (QList<SoundKind>{SoundKind::Exclamation, SoundKind::Hand}));
        QCOMPARE(MovementCount(), 1);
    }

    // Another desk admits the same ticket while this one is between reading
    // it and marking it used: this desk refuses it like a used one.
    void oneTimeTicketTakenMeanwhileIsRefused()
    {
        Desk d;
        QSemaphore locked;
        std::thread other([&] {
            try {
                QSqlDatabase db =
                    OpenConnection(TestServer::params(d.tdb.name()), QStringLiteral("otherdesk"));
                ExecSql(QStringLiteral("START TRANSACTION;"), db);
                ExecSql(QStringLiteral("UPDATE egyszeri SET felhasznalva = 'I' WHERE egyszeri = 1;"), db);
                locked.release();
                // Commits once this desk waits for the ticket's row.
                // Someone waits for this transaction's lock: the desk. (The
                // process list's query text is no use here, the desk waits
                // inside a procedure; polling it crashed the test server.)
                const QString waiting = QStringLiteral(
                    "SELECT COUNT(*) FROM information_schema.INNODB_LOCK_WAITS w "
                    "JOIN information_schema.INNODB_TRX t ON t.trx_id = w.blocking_trx_id "
                    "WHERE t.trx_mysql_thread_id = CONNECTION_ID();");
                // The server's lists of transactions and locks are new again
                // only after a tenth of a second without a read.
                QDeadlineTimer deadline(10000);
                while (!deadline.hasExpired() && SqlInt(waiting, 0, db) == 0)
                    QThread::msleep(150);
                ExecSql(QStringLiteral("COMMIT;"), db);
            } catch (const OvixError& e) {
                qWarning("other desk: %s", qPrintable(e.message()));
                locked.release();
            }
            CloseConnection(QStringLiteral("otherdesk"));
        });
        QVERIFY(locked.tryAcquire(1, 10000));
        d.scan(QStringLiteral("99000011"));
        other.join();
        QCOMPARE(d.card->text(), kInvalid);
        QVERIFY(d.boxes.recorded().isEmpty());
        QCOMPARE(MovementCount(), 0);
    }

    // Units belong to ticket types that have them: "+" twice takes three
    // units, and every box is back at "+1" after the entry.
    void unitsOfTheSelectedSlot()
    {
        Desk d;
        QVERIFY(Child<QLineEdit>(d.page, "Egyseg1")->isVisible());
        QVERIFY(Child<QToolButton>(d.page, "aPlusz1Button")->isVisible());
        QVERIFY(!Child<QLineEdit>(d.page, "Egyseg2")->isVisible());
        QVERIFY(!Child<QToolButton>(d.page, "aMinusz2Button")->isVisible());
        QCOMPARE(d.page->selectedTicketType(), 2);

        auto* units = Child<QLineEdit>(d.page, "Egyseg1");
        auto* minus = Child<QToolButton>(d.page, "aMinusz1Button");
        minus->click();
        QCOMPARE(units->text(), QStringLiteral("+1"));
        for (int i = 0; i < 3; ++i)
            Child<QToolButton>(d.page, "aPlusz1Button")->click();
        minus->click();
        QCOMPARE(units->text(), QStringLiteral("+3"));
        QCOMPARE(d.window->focusWidget(), d.card);

        d.scan(QStringLiteral("01234567"));
        QCOMPARE(PassUnits(52), 7);
        QCOMPARE(units->text(), QStringLiteral("+1"));

        // A typed number counts too and survives a refused entry; Enter in
        // the box hands back to the card box.
        units->selectAll();
        QTest::keyClicks(units, QStringLiteral("2"));
        QTest::keyClick(units, Qt::Key_Return);
        QCOMPARE(d.window->focusWidget(), d.card);
        d.scan(QStringLiteral("10000004"));
        QCOMPARE(d.card->text(), kNoUnits);
        QCOMPARE(units->text(), QStringLiteral("2"));
        d.lock()->setInterval(0);
        QTRY_VERIFY(!d.lock()->isActive());
        d.scan(QStringLiteral("01234567"));
        QCOMPARE(PassUnits(52), 5);
        QCOMPARE(units->text(), QStringLiteral("+1"));
    }

    // More units than the pass has left: the database refuses, the pass and
    // the movements stay as they were, and today's list stays on screen.
    void moreUnitsThanLeftAreRefused()
    {
        Desk d;
        d.scan(QStringLiteral("01234567"));
        QCOMPARE(d.entries(), QStringList{QStringLiteral("Szabó Éva")});
        d.lock()->setInterval(0);
        QTRY_VERIFY(!d.lock()->isActive());
        auto* units = Child<QLineEdit>(d.page, "Egyseg1");
        units->setText(QStringLiteral("+10"));
        const int movements = MovementCount();
        d.scan(QStringLiteral("01234567"));
        QCOMPARE(PassUnits(52), 9);
        QCOMPARE(MovementCount(), movements);
        QCOMPARE(Texts(d.boxes), QStringList{QStringLiteral("Nincs elég felhasználható egység.")});
        QCOMPARE(d.entries(), QStringList{QStringLiteral("Szabó Éva")});
        QCOMPARE(d.docs.recorded().size(), 1);
    }

    // A desk far from the server waits once per statement: a scan sends the
    // scan itself and the read of today's list, whatever its outcome.
    void aScanSendsTwoStatements_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("statements");
        QTest::newRow("pass entry") << QStringLiteral("01234567") << 2;
        QTest::newRow("no usable pass") << QStringLiteral("10000004") << 2;
        QTest::newRow("one-time ticket") << QStringLiteral("99000011") << 2;
        QTest::newRow("nobody's card") << QStringLiteral("55555555") << 2;
    }
    void aScanSendsTwoStatements()
    {
        QFETCH(QString, code);
        QFETCH(int, statements);
        Desk d;
        const int before = StatementsSent();
        d.scan(code);
        QCOMPARE(StatementsSent() - before - 1, statements);
        QVERIFY(d.boxes.recorded().isEmpty());
    }

    // A refused entry still shows whose card it was before the refusal.
    void refusedEntryShowsTheGuestFirst()
    {
        Desk d;
        d.pickSlot(2);
        Child<QLineEdit>(d.page, "Egyseg2")->setText(QStringLiteral("+50"));
        d.scan(QStringLiteral("10000002"));
        QCOMPARE(Texts(d.boxes), QStringList{QStringLiteral("Nincs elég felhasználható egység.")});
        QCOMPARE(Child<QPlainTextEdit>(d.page, "EntryNoteBox")->toPlainText(),
                 QStringLiteral("Reggel úszik."));
        QCOMPARE(PassUnits(21), 5);
        QCOMPARE(MovementCount(), 0);
        QVERIFY(!d.lock()->isActive());
        QCOMPARE(Child<QLineEdit>(d.page, "Egyseg2")->text(), QStringLiteral("+50"));
    }

    // The entry is made before its ticket prints: a ticket that fails to
    // print shows its error, and the entry is listed, counted and locked.
    void ticketThatFailsToPrintLeavesTheEntryOnScreen()
    {
        Desk d;
        const SeamOverride<void(const DeskDocumentRequest&)> failing(
            DeskDocumentSeam(),
            [](const DeskDocumentRequest&) { throw OvixError(QStringLiteral("A nyomtató nem válaszol.")); });
        d.scan(QStringLiteral("01234567"));
        QCOMPARE(Texts(d.boxes), QStringList{QStringLiteral("A belépés rögzítve, a vendég beléphet. Utána hiba "
                                                            "történt:\nA nyomtató nem válaszol.")});
        QCOMPARE(PassUnits(52), 9);
        QCOMPARE(d.entries(), QStringList{QStringLiteral("Szabó Éva")});
        QVERIFY2(d.counter().startsWith(QStringLiteral("Belépők száma ma: 1 ")), qPrintable(d.counter()));
        QVERIFY(d.lock()->isActive());
        QCOMPARE(Child<QLineEdit>(d.page, "Egyseg1")->text(), QStringLiteral("+1"));
    }

    // A failure shown in an error box (here a table gone) leaves the scanned
    // code selected, so the next scan replaces it.
    void errorBoxLeavesTheCodeSelected()
    {
        Desk d;
        ExecSql(QStringLiteral("RENAME TABLE ugyfel TO ugyfel_el;"));
        d.scan(QStringLiteral("01234567"));
        QCOMPARE(d.boxes.recorded().size(), 1);
        QCOMPARE(d.card->selectedText(), QStringLiteral("01234567"));
        ExecSql(QStringLiteral("RENAME TABLE ugyfel_el TO ugyfel;"));
        d.scan(QStringLiteral("01234567"));
        QCOMPARE(d.card->text(), QString());
        QCOMPARE(PassUnits(52), 9);
    }

    // A "&" in a ticket type's name is shown on its button, not taken for a
    // mnemonic (a lone "&" marks one, "&&" shows one).
    void ampersandInTheTicketTypeName()
    {
        Desk d([](QSqlDatabase db) {
            ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev) VALUES (1, 'Fitness & Spa');"), db);
        });
        const QString shown = Child<QToolButton>(d.page, "aJegy1Button")
                                  ->text()
                                  .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                  .remove(QLatin1Char('&'))
                                  .replace(QStringLiteral("\x01"), QStringLiteral("&"));
        QCOMPARE(shown, QStringLiteral("Fitness & Spa"));
    }

    // Only the first five ticket types by name get a button; the pitch of
    // the slots is taken for five.
    void fiveSlotsByName()
    {
        Desk d([](QSqlDatabase db) {
            ExecSql(QStringLiteral(
                        "INSERT INTO jegy (jegy, jegy_nev, vanegyseg, torolve) VALUES "
                        "(1, 'F', 'N', 'N'), (2, 'E', 'I', 'N'), (3, 'D', 'N', 'N'), (4, 'C', 'N', 'N'), "
                        "(5, 'B', 'N', 'N'), (6, 'A', 'N', 'N'), (7, 'AA', 'N', 'I');"),
                    db);
        });
        QStringList captions;
        for (int n = 1; n <= 5; ++n) {
            auto* button = Child<QToolButton>(d.page, qPrintable(QStringLiteral("aJegy%1Button").arg(n)));
            QVERIFY(button->isVisible());
            captions << button->text();
        }
        QCOMPARE(captions, (QStringList{"A", "B", "C", "D", "E"}));
        QVERIFY(d.window->action(QStringLiteral("aJegy1"))->isChecked());
        QCOMPARE(d.page->selectedTicketType(), 6);

        const int height = Child<QWidget>(d.page, "LeftArea")->height();
        const int pitch = (height - 148) / 5;
        auto* first = Child<QToolButton>(d.page, "aJegy1Button");
        auto* fifth = Child<QToolButton>(d.page, "aJegy5Button");
        QCOMPARE(first->geometry().top(), 128);
        QCOMPARE(first->height(), pitch - 12);
        QCOMPARE(fifth->geometry().top(), 128 + 4 * pitch);
        // A slot without units takes the width of the card box; one with
        // units leaves room for "+", the box and "-".
        const int width = Child<QWidget>(d.page, "LeftArea")->width();
        QCOMPARE(first->width(), width - 40);
        QCOMPARE(Child<QToolButton>(d.page, "aJegy5Button")->width(), width - 241);
        QCOMPARE(d.card->width(), width - 40);

        // A window that grows later (the sell-only desk takes the whole
        // screen once shown) gives the buttons the new room.
        d.window->resize(d.window->width(), d.window->height() + 250);
        const int taller = (Child<QWidget>(d.page, "LeftArea")->height() - 148) / 5;
        QVERIFY(taller > pitch);
        QCOMPARE(first->height(), taller - 12);
        QCOMPARE(fifth->geometry().top(), 128 + 4 * taller);
    }

    void noTicketTypeAdmitsNobody()
    {
        Desk d([](QSqlDatabase db) {
            ExecSql(QStringLiteral(
                        "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, '10000002', 'A');"),
                    db);
        });
        d.scan(QStringLiteral("10000002"));
        QCOMPARE(d.card->text(), kNoUnits);
    }

    // Kovács Éva on the demo venue: two-line cells of today's entries fit in
    // their rows. The page is left in /tmp/ovix_quickentry.png to look at.
    void demoVenueOnScreen()
    {
        Desk d([](QSqlDatabase db) {
            QFile demo(QStringLiteral(OVIX_SOURCE_DIR "/scripts/demo-data.sql"));
            QVERIFY(demo.open(QIODevice::ReadOnly));
            QCOMPARE(TestServer::runClient(db.databaseName(), demo.readAll()), 0);
        });
        d.window->resize(1024, 768);
        d.pickSlot(3);
        d.scan(SqlStr(QStringLiteral("SELECT kartya FROM ugyfel WHERE ugyfel = 2;"), QString()));
        QCOMPARE(d.card->text(), QString());
        auto* grid = Child<QTableView>(d.page, "DBGrid3");
        const int secondLineBottom = 20 + QFontMetrics(QFont(QStringLiteral("Segoe UI"), 9)).height();
        QVERIFY2(grid->rowHeight(0) >= secondLineBottom, qPrintable(QString::number(grid->rowHeight(0))));
        QVERIFY(d.window->grab().save(QStringLiteral("/tmp/ovix_quickentry.png")));
    }

    void saleButtonOpensTheSalePage()
    {
        Desk d;
        Child<QToolButton>(d.page, "aVesz3Button")->click();
        QCOMPARE(d.window->pageIndex(), 2);
        QVERIFY(!d.page->isVisible());
        QVERIFY(d.window->findChild<QWidget*>(QStringLiteral("p02"))->isVisible());
        QCOMPARE(Child<QLineEdit>(d.window.get(), "SaleCardBox")->selectedText(), QStringLiteral("00000000"));
    }
};

QTEST_MAIN(TestQuickEntry)
#include "tst_quickentry.moc"
