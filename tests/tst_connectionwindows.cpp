/*
 * Drives the connection windows through scripted dialogs and message boxes: the chooser shown at
 * start, the first-run dialog that creates an entry, and the list editor that rewrites all
 * entries. Entries are stored as scrambled Windows-1250 lines under ConStrN keys of one ini
 * section. Put writes them and ReadConStr reads them back, so each test seeds the file, runs a
 * window whose handler clicks through it, and then checks both the window's answer and what ended
 * up in the file. init gives every slot an empty data folder and fresh settings, so no slot sees
 * another's entries.
 */
#include "common/runstate.h"
#include "core/codec.h"
#include "core/connectionlist.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/scramble.h"
#include "startup/startupwindows.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/execdialog.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// Every ConStrN key lives under this section of the ini file.
const QString kSection = QStringLiteral("Adatbazis");

// Field order is database;host;port;user;password;display name, the order of a stored line. Unlike
// lines the list editor writes back, there is no trailing ';'.
QString Entry(const ConnectionParams& p, const QString& name)
{
    return QStringList{p.database, p.host, QString::number(p.port), p.user, p.password, name}.join(
        QLatin1Char(';'));
}

// An entry the test server accepts, optionally pointing at a named database.
QString GoodEntry(const QString& name, const QString& database = QString())
{
    return Entry(TestServer::params(database), name);
}

// The same server with a password it refuses, so opening the entry fails with an access refusal.
QString BadEntry(const QString& name)
{
    ConnectionParams p = TestServer::params();
    p.password = QStringLiteral("rossz");
    return Entry(p, name);
}

// Stores the way the program does: the text is converted to Windows-1250, scrambled and written as
// raw bytes under key ConStr<n>.
void Put(int n, const QString& conStr)
{
    Ini().writeBytes(kSection, QStringLiteral("ConStr%1").arg(n), ScrambleText(ToCp1250(conStr)));
}

// Fills all six boxes of the first-run dialog. The port is passed as text so callers can type
// something that is not a number.
void FillInit(QDialog* d, const ConnectionParams& p, const QString& name, const QString& port)
{
    Type(d, "eKiszolgalo", p.host);
    Type(d, "eFelhasznalo", p.user);
    Type(d, "eJelszo", p.password);
    Type(d, "eAdatbazis", p.database);
    Type(d, "eMegjelenitettNev", name);
    Type(d, "ePort", port);
}

} // namespace

// The chooser at start, the first-run dialog and the connection list editor,
// against the private test server and a configuration file of their own.
class TestConnectionWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        // A new directory for every slot; replacing the pointer deletes the previous one with its
        // ini file.
        m_dir = std::make_unique<QTemporaryDir>();
        SetDataDirForTests(m_dir->path());
        // Resets the shared settings, including ConStr, which several slots check afterwards.
        Beall() = TBeall();
    }

    void singleAnsweringEntryIsChosenWithoutShowing()
    {
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        // The arguments are the display texts, the stored lines and an empty third list. The
        // result is the chosen index or -1. A single entry that connects is taken without showing
        // any window or message.
        QCOMPARE(ChooseDatabase({{QStringLiteral("1; A")}, {GoodEntry(QStringLiteral("A"))}, {}},
                                QStringLiteral("c")),
                 0);
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(boxes.recorded().isEmpty());
    }

    void failingEntryShowsTheServerMessageAndStays()
    {
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        int acceptedAfterFirstOk = -1;
        dialogs.on(QStringLiteral("Tfrm_AdatbazisNyit"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Ovix.Net program adatbázis választás"));
            auto* list = Child<QListWidget>(d, "ListBox1");
            QCOMPARE(list->currentRow(), 0);
            // The first OK tries the refused entry A: an error box appears and the dialog stays
            // open, so its result is still Rejected.
            Child<QPushButton>(d, "bOK")->click();
            acceptedAfterFirstOk = d->result();
            // Choosing C and pressing OK again connects and closes the chooser.
            list->setCurrentRow(1);
            Child<QPushButton>(d, "bOK")->click();
        });
        const int chosen = ChooseDatabase({{QStringLiteral("1; A"), QStringLiteral("3; C")},
                                           {BadEntry(QStringLiteral("A")), GoodEntry(QStringLiteral("C"))},
                                           {}},
                                          QStringLiteral("Ovix.Net program adatbázis választás"));
        QCOMPARE(chosen, 1);
        QCOMPARE(acceptedAfterFirstOk, int(QDialog::Rejected));
        QCOMPARE(boxes.recorded().size(), 1);
        QCOMPARE(boxes.recorded()[0].kind, MessageBoxKind::Error);
        // The message starts with the program's own wording for an access refusal, and QVERIFY2
        // prints the full text when it does not.
        QVERIFY2(boxes.recorded()[0].text.startsWith(QStringLiteral("Hiba: Az adatbázis-kiszolgáló nem engedte be a felhasználót.")),
                 qPrintable(boxes.recorded()[0].text));
    }

    void singleFailingEntryShowsTheWindow()
    {
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        // A lone entry that fails is not chosen silently: the window appears, one error is shown,
        // and the result is -1.
        QCOMPARE(ChooseDatabase({{QStringLiteral("1; A")}, {BadEntry(QStringLiteral("A"))}, {}},
                                QStringLiteral("c")),
                 -1);
        QCOMPARE(dialogs.shown(), QStringList{QStringLiteral("Tfrm_AdatbazisNyit")});
        QCOMPARE(boxes.recorded().size(), 1);
        QVERIFY(boxes.recorded()[0].text.startsWith(QStringLiteral("Hiba: ")));
    }

    void arrowKeysWrapAround_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // Each row is the starting row, the key pressed and the row expected after it. The first
        // and last rows wrap around, the middle ones move normally.
        QTest::newRow("up on the first") << 0 << int(Qt::Key_Up) << 2;
        QTest::newRow("down on the last") << 2 << int(Qt::Key_Down) << 0;
        QTest::newRow("down in the middle") << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("up in the middle") << 1 << int(Qt::Key_Up) << 0;
    }

    void arrowKeysWrapAround()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        DialogScript dialogs;
        // Stays -1 if the handler never runs, which fails the last comparison.
        int row = -1;
        dialogs.on(QStringLiteral("Tfrm_AdatbazisNyit"), [&](QDialog* d) {
            Snapshot(d, QStringLiteral("choosedatabase"));
            auto* list = Child<QListWidget>(d, "ListBox1");
            list->setCurrentRow(start);
            QTest::keyClick(list, Qt::Key(key));
            row = list->currentRow();
            // Rejecting closes the chooser without a choice, which gives the -1 checked below.
            d->reject();
        });
        QCOMPARE(ChooseDatabase({{QStringLiteral("1; A"), QStringLiteral("2; B"), QStringLiteral("3; C")},
                                 {QString(), QString(), QString()},
                                 {}},
                                QStringLiteral("c")),
                 -1);
        QCOMPARE(row, expected);
    }

    void newConnectionFromTheChooser_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("expected");
        QTest::newRow("first-run dialog confirmed") << true << 2;
        QTest::newRow("first-run dialog cancelled") << false << -1;
    }

    void newConnectionFromTheChooser()
    {
        QFETCH(bool, confirm);
        QFETCH(int, expected);
        DialogScript dialogs;
        // Both entries are refused, so the chooser is shown, and bUj opens the first-run dialog
        // from it.
        dialogs.on(QStringLiteral("Tfrm_AdatbazisNyit"),
                   [](QDialog* d) { Child<QPushButton>(d, "bUj")->click(); });
        dialogs.on(QStringLiteral("Tfrm_Init"), [&](QDialog* d) {
            FillInit(d, TestServer::params(), QStringLiteral("Új hely"), QStringLiteral("3306"));
            if (confirm) // Ctrl+Enter closes with OK even without a test
                QTest::keyClick(Child<QLineEdit>(d, "eKiszolgalo"), Qt::Key_Return, Qt::ControlModifier);
            else
                Child<QPushButton>(d, "bMegsem")->click();
        });
        const int chosen = ChooseDatabase({{QStringLiteral("1; A"), QStringLiteral("3; C")},
                                           {BadEntry(QStringLiteral("A")), BadEntry(QStringLiteral("C"))},
                                           {}},
                                          QStringLiteral("c"));
        // A confirmed new entry gets index 2, after the two passed in. A cancelled one leaves
        // nothing chosen.
        QCOMPARE(chosen, expected);
        QCOMPARE(dialogs.shown(),
                 (QStringList{QStringLiteral("Tfrm_AdatbazisNyit"), QStringLiteral("Tfrm_Init")}));
        // The accepted entry also becomes the current Beall().ConStr.
        QCOMPARE(Beall().ConStr.isEmpty(), !confirm);
        // The ini started empty, so a stored entry takes key 1 and leaves 2 as the smallest free
        // key. Without it, 1 stays free.
        QCOMPARE(FreeConnectionNumber(Ini()), confirm ? 2 : 1);
    }

    void firstRunStoresUnderTheSmallestFreeKeyAsTyped()
    {
        // Keys 1 and 3 are taken, so 2 is the smallest free key.
        Put(1, QStringLiteral("a;h;1;u;p;A"));
        Put(3, QStringLiteral("c;h;1;u;p;C"));
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        bool enabledBeforeTest = true;
        bool enabledAfterTest = false;
        dialogs.on(QStringLiteral("Tfrm_Init"), [&](QDialog* d) {
            Snapshot(d, QStringLiteral("newconnection"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Adatbázis beállítás"));
            QCOMPARE(Child<QLineEdit>(d, "ePort")->text(), QStringLiteral("3306"));
            QCOMPARE(Child<QLineEdit>(d, "eJelszo")->echoMode(), QLineEdit::Password);
            const ConnectionParams p = TestServer::params();
            // The display name has spaces at both ends; they must be stored as typed, not trimmed.
            FillInit(d, p, QStringLiteral(" Uszoda "), QString::number(p.port));
            auto* ok = Child<QPushButton>(d, "bRendben");
            // OK starts disabled and is enabled only by a successful bTeszt.
            enabledBeforeTest = ok->isEnabled();
            Child<QPushButton>(d, "bTeszt")->click();
            enabledAfterTest = ok->isEnabled();
            ok->click();
        });
        QVERIFY(NewConnectionDialog());
        QVERIFY(!enabledBeforeTest);
        QVERIFY(enabledAfterTest);
        QVERIFY(boxes.recorded().isEmpty());
        const QString typed = GoodEntry(QStringLiteral(" Uszoda "));
        QCOMPARE(Beall().ConStr, typed);
        QCOMPARE(ReadConStr(Ini(), 2), typed);
        // Key 3 keeps its old line, so storing at 2 touched nothing else.
        QCOMPARE(ReadConStr(Ini(), 3), QStringLiteral("c;h;1;u;p;C"));
    }

    void fullListStoresUnderKeyZero()
    {
        // Keys 1 to 100 are all taken, so the new entry falls back to key 0.
        for (int n = 1; n <= 100; ++n)
            Put(n, QStringLiteral("d;h;1;u;p;N%1").arg(n));
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Init"), [](QDialog* d) {
            FillInit(d, TestServer::params(), QStringLiteral("Száztizedik"), QStringLiteral("3306"));
            // accept() closes the dialog directly, without the bTeszt step that otherwise enables
            // OK.
            d->accept();
        });
        QVERIFY(NewConnectionDialog());
        // parse splits the stored line; displayName is its sixth field.
        QCOMPARE(ConnectionEntry::parse(ReadConStr(Ini(), 0)).displayName, QStringLiteral("Száztizedik"));
    }

    void failedTestKeepsOkDisabledAndStoresNothing_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // Each row gives the typed port, a password replacing the good one, and text the error
        // must contain. An empty port means the server's real port. An unusable port is reported
        // by quoting what was typed.
        QTest::newRow("port not a number") << QStringLiteral("33o6") << QString() << QStringLiteral("33o6");
        QTest::newRow("wrong password")
            << QString() << QStringLiteral("rossz") << QStringLiteral("Hiba: Az adatbázis-kiszolgáló nem engedte be a felhasználót.");
    }

    void failedTestKeepsOkDisabledAndStoresNothing()
    {
        QFETCH(QString, port);
        QFETCH(QString, password);
        QFETCH(QString, message);
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        bool enabled = true;
        dialogs.on(QStringLiteral("Tfrm_Init"), [&](QDialog* d) {
            ConnectionParams p = TestServer::params();
            if (!password.isEmpty())
                p.password = password;
            FillInit(d, p, QStringLiteral("X"), port.isEmpty() ? QString::number(p.port) : port);
            Child<QPushButton>(d, "bTeszt")->click();
            enabled = Child<QPushButton>(d, "bRendben")->isEnabled();
            // Escape closes the dialog without storing, so NewConnectionDialog returns false.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!NewConnectionDialog());
        QVERIFY(!enabled);
        QCOMPARE(boxes.recorded().size(), 1);
        QCOMPARE(boxes.recorded()[0].kind, MessageBoxKind::Error);
        QVERIFY2(boxes.recorded()[0].text.contains(message), qPrintable(boxes.recorded()[0].text));
        QVERIFY(Beall().ConStr.isEmpty());
        // Key 1, the first one a stored entry would take, was never written.
        QVERIFY(!Ini().hasKey(kSection, QStringLiteral("ConStr1")));
    }

    // The fields are stored joined by ";": one typed into a box is refused on
    // OK and the dialog keeps what was typed; nothing is stored.
    void unstorableFieldIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString semicolon = QStringLiteral("A kapcsolat adatai nem tartalmazhatnak pontosvesszőt (;).");
        const QString codePage =
            QStringLiteral("A kapcsolat adatai csak a közép-európai (Windows-1250) kódlap "
                           "betűit tartalmazhatják, vezérlőkaraktert (pl. tabulátort) nem.");
        // ";x" is appended to three boxes of each window. Either window must refuse it with the
        // same message.
        for (const char* box : {"eJelszo", "eMegjelenitettNev", "ePort"})
            QTest::addRow("first-run %s", box) << QStringLiteral("Tfrm_Init") << QString::fromLatin1(box)
                                               << QStringLiteral(";x") << semicolon;
        for (const char* box : {"eJelszo", "eAdatbazisnev", "eKiszolgalo"})
            QTest::addRow("list entry %s", box)
                << QStringLiteral("Tfrm_Adatbazis_Szerkeszt") << QString::fromLatin1(box)
                << QStringLiteral(";x") << semicolon;
        // A tab is a control character, and "õ" is outside the code page. Both get the code-page
        // message.
        QTest::addRow("first-run tab")
            << QStringLiteral("Tfrm_Init") << QStringLiteral("eJelszo") << QStringLiteral("\tx") << codePage;
        QTest::addRow("list entry letter outside the code page")
            << QStringLiteral("Tfrm_Adatbazis_Szerkeszt") << QStringLiteral("eJelszo") << QStringLiteral("õx")
            << codePage;
    }
    void unstorableFieldIsRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Already in the form the list editor writes back, with its trailing ';', so the equality
        // check at the end holds even after the editor rewrites the section on closing.
        const QString stored = QStringLiteral("adb;ahost;3306;au;pa;Alfa;");
        Put(1, stored);
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        bool stayedOpen = false;
        // The list opens the entry editor on its only row and then closes.
        dialogs.on(QStringLiteral("Tfrm_Adatbazis"), [](QDialog* d) {
            Child<QAction>(d, "aSzerkeszt")->trigger();
            d->reject();
        });
        dialogs.on(window, [&](QDialog* d) {
            // The first-run dialog starts empty and needs every box filled. The entry editor opens
            // with the stored values already in place.
            if (window == QLatin1String("Tfrm_Init"))
                FillInit(d, TestServer::params(), QStringLiteral("Uszoda"), QStringLiteral("3306"));
            auto* edit = Child<QLineEdit>(d, box.toLatin1().constData());
            // Appending keeps the box's content, so stayedOpen can tell the typed text is still
            // there after the refusal.
            edit->setText(edit->text() + typed);
            // Ctrl+Return is the OK shortcut in both windows.
            QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
            stayedOpen = d->result() != QDialog::Accepted && edit->text().endsWith(typed);
        });
        if (window == QLatin1String("Tfrm_Init"))
            QVERIFY(!NewConnectionDialog());
        else
            EditConnectionList();
        QVERIFY(stayedOpen);
        // Exactly one message, the expected one, and no success box.
        QCOMPARE(Texts(boxes), QStringList{message});
        QVERIFY(Beall().ConStr.isEmpty());
        QCOMPARE(ReadConStr(Ini(), 1), stored);
        QVERIFY(!Ini().hasKey(kSection, QStringLiteral("ConStr2")));
    }

    void listEditorRewritesTheListInDisplayNameOrder()
    {
        // Four entries with keys out of order and with gaps, to be renumbered on save.
        Put(1, QStringLiteral("zdb;zhost;3307;zu;TITOK1;Zeta"));
        // The port field is empty.
        Put(2, QStringLiteral("adb;ahost;;au;TITOK2;alfa"));
        Put(5, QStringLiteral("bdb;bhost;3306;bu;TITOK3;Béla;"));
        Put(30, QStringLiteral("mdb;mhost;x12;mu;TITOK4;Mu")); // the port read leniently
        // A key in another section that the rewrite must leave alone.
        Ini().write(QStringLiteral("frm_Adatbazis"), QStringLiteral("MysqlDump"),
                    QStringLiteral("/usr/bin/dump"));
        // Raw scrambled bytes of Zeta's line as stored under key 1, compared after the rewrite.
        const QByteArray before = Ini().readBytes(kSection, QStringLiteral("ConStr1"), QByteArray());
        DialogScript dialogs;
        QStringList cells;
        QStringList titles;
        dialogs.on(QStringLiteral("Tfrm_Adatbazis"), [&](QDialog* d) {
            Snapshot(d, QStringLiteral("connectionlist"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Tárhelyek"));
            auto* grid = Child<QTableView>(d, "DBGrid1");
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    cells << grid->model()->index(r, c).data().toString();
            // The save button carries a menu.
            QVERIFY(Child<QToolButton>(d, "tbMentes")->menu());
            // Escape on the grid closes the list, and the section is rewritten anyway.
            QTest::keyClick(grid, Qt::Key_Escape);
        });
        EditConnectionList();
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("Megjelenített név"), QStringLiteral("Adatbázis / tárhely"),
                              QStringLiteral("Kiszolgáló"), QStringLiteral("Port"),
                              QStringLiteral("Felhasználó"), QStringLiteral("Verzió")}));
        // Four rows of six columns. No column shows a password, as the TITOK check below confirms.
        QCOMPARE(cells.size(), 4 * 6);
        for (const QString& cell : cells)
            QVERIFY2(!cell.startsWith(QStringLiteral("TITOK")), qPrintable(cell));
        // Sorted by display name ignoring case ("alfa" before "Béla") and renumbered from 1. The
        // empty port becomes 0, "x12" becomes 12, and each line gets a trailing ';'.
        QCOMPARE(ReadConStr(Ini(), 1), QStringLiteral("adb;ahost;0;au;TITOK2;alfa;"));
        QCOMPARE(ReadConStr(Ini(), 2), QStringLiteral("bdb;bhost;3306;bu;TITOK3;Béla;"));
        QCOMPARE(ReadConStr(Ini(), 3), QStringLiteral("mdb;mhost;12;mu;TITOK4;Mu;"));
        QCOMPARE(ReadConStr(Ini(), 4), QStringLiteral("zdb;zhost;3307;zu;TITOK1;Zeta;"));
        // Keys above the new count are removed, so no stale entry survives.
        QVERIFY(!Ini().hasKey(kSection, QStringLiteral("ConStr5")));
        QVERIFY(!Ini().hasKey(kSection, QStringLiteral("ConStr30")));
        // Zeta's line under key 4 differs in its raw bytes from what it had under key 1.
        QVERIFY(Ini().readBytes(kSection, QStringLiteral("ConStr4"), QByteArray()) != before);
        QCOMPARE(Ini().read(QStringLiteral("frm_Adatbazis"), QStringLiteral("MysqlDump"), QString()),
                 QStringLiteral("/usr/bin/dump"));
    }

    void listEditorEditsRowsAndWritesTheSortedOrder()
    {
        Put(1, QStringLiteral("adb;c-host;3306;au;pa;Alfa"));
        Put(2, QStringLiteral("bdb;a-host;3306;bu;pb;Béta"));
        Put(3, QStringLiteral("cdb;b-host;3306;cu;pc;Gamma"));
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        // The one confirmation, the delete question, is answered yes.
        boxes.pushAnswer(true); // delete Gamma
        QString newPort;
        bool maskedAtFirst = false;
        bool plainAfterClick = false;
        dialogs.on(QStringLiteral("Tfrm_Adatbazis"), [](QDialog* d) {
            auto* grid = Child<QTableView>(d, "DBGrid1");
            // aUj opens the entry editor first, which the handler below counts as opening 0.
            Child<QAction>(d, "aUj")->trigger();
            grid->setCurrentIndex(grid->model()->index(2, 0)); // Gamma
            Child<QAction>(d, "aTorol")->trigger();
            grid->setCurrentIndex(grid->model()->index(0, 0)); // Alfa
            // This second editor opening is cancelled, so Alfa keeps its values.
            Child<QAction>(d, "aSzerkeszt")->trigger();
            // Emitted as a header click on the host column. The section is saved in the grid's
            // order at closing: a-host, c-host, d-host.
            grid->horizontalHeader()->sectionClicked(2); // by host
            d->reject();
        });
        int editor = 0;
        dialogs.on(QStringLiteral("Tfrm_Adatbazis_Szerkeszt"), [&](QDialog* d) {
            Snapshot(d, QStringLiteral("connectionentry"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Tárhely"));
            // Counts editor openings: the first comes from aUj, the second from aSzerkeszt.
            if (editor++ == 0) {
                // A new entry starts with port 3306.
                newPort = Child<QLineEdit>(d, "ePort")->text();
                auto* password = Child<QLineEdit>(d, "eJelszo");
                maskedAtFirst = password->echoMode() == QLineEdit::Password;
                Child<QToolButton>(d, "bJelszoMutat")->click();
                plainAfterClick = password->echoMode() == QLineEdit::Normal;
                Type(d, "eAdatbazisnev", QStringLiteral("Delta"));
                Type(d, "eKiszolgalo", QStringLiteral("d-host"));
                // The letter is dropped and "3307" is stored.
                Type(d, "ePort", QStringLiteral("33a07"));
                Type(d, "eJelszo", QStringLiteral("pd"));
                // Ctrl+Return accepts from any box, here from the user box.
                QTest::keyClick(Child<QLineEdit>(d, "eFelhasznalo"), Qt::Key_Return, Qt::ControlModifier);
            } else {
                Type(d, "eFelhasznalo", QStringLiteral("ignored"));
                Child<QPushButton>(d, "bMegsem")->click();
            }
        });
        EditConnectionList();
        QCOMPARE(newPort, QStringLiteral("3306"));
        QVERIFY(maskedAtFirst);
        QVERIFY(plainAfterClick);
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("Valóban töröljem az adatbázist a listából?")});
        QCOMPARE(boxes.recorded()[0].caption, QStringLiteral("Megerősítés"));
        QCOMPARE(ReadConStr(Ini(), 1), QStringLiteral("bdb;a-host;3306;bu;pb;Béta;"));
        QCOMPARE(ReadConStr(Ini(), 2), QStringLiteral("adb;c-host;3306;au;pa;Alfa;"));
        // The text typed into eAdatbazisnev lands in the sixth, display-name field. Database and
        // user stay empty because nothing was typed into them.
        QCOMPARE(ReadConStr(Ini(), 3), QStringLiteral(";d-host;3307;;pd;Delta;"));
        // Three lines remain after Gamma's deletion.
        QVERIFY(!Ini().hasKey(kSection, QStringLiteral("ConStr4")));
    }

    void listEditorTestReportsAndReadsTheVersion_data()
    {
        QTest::addColumn<bool>("good");
        QTest::addColumn<QStringList>("prefixes");
        QTest::addColumn<QString>("version");
        // After a successful test the grid's sixth column shows the server's version string.
        QTest::newRow("answering") << true << QStringList{QStringLiteral("Kapcsolat vizsgálata sikeres")}
                                   << QStringLiteral("23.0.0.67");
        // The version read tries once more; its failure goes to the general display.
        QTest::newRow("refused") << false
                                 << QStringList{QStringLiteral("Hiba: Az adatbázis-kiszolgáló nem engedte be a felhasználót."),
                                                QStringLiteral("Az adatbázis-kiszolgáló nem engedte be a felhasználót.")}
                                 << QString();
    }

    void listEditorTestReportsAndReadsTheVersion()
    {
        QFETCH(bool, good);
        QFETCH(QStringList, prefixes);
        QFETCH(QString, version);
        TestDatabase tdb;
        // A good entry points at this slot's own TestDatabase; a bad one only needs the refused
        // password.
        Put(1, good ? GoodEntry(QStringLiteral("Uszoda"), tdb.name()) : BadEntry(QStringLiteral("Uszoda")));
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        QString shownVersion;
        dialogs.on(QStringLiteral("Tfrm_Adatbazis"), [&](QDialog* d) {
            auto* grid = Child<QTableView>(d, "DBGrid1");
            auto* test = Child<QAction>(d, "aTeszt");
            QCOMPARE(test->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
            test->trigger();
            // Column 5 is the "Verzió" column of the grid.
            shownVersion = grid->model()->index(0, 5).data().toString();
            d->reject();
        });
        EditConnectionList();
        const QStringList texts = Texts(boxes);
        QCOMPARE(texts.size(), prefixes.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(texts[i].startsWith(prefixes[i]), qPrintable(texts[i]));
        // The first box is information on success and an error on refusal.
        QCOMPARE(boxes.recorded()[0].kind, good ? MessageBoxKind::Info : MessageBoxKind::Error);
        QCOMPARE(shownVersion, version);
        // The temporary connection the test opened under this name is removed afterwards.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("frm_Adatbazis_teszt")));
    }
};

// Widgets need a QApplication, which QTEST_MAIN provides.
QTEST_MAIN(TestConnectionWindows)
#include "tst_connectionwindows.moc"
