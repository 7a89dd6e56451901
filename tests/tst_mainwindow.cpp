// The front desk's main window started for real on a test database.
#include "common/runstate.h"
#include "core/connection.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "desk/guestpage.h"
#include "desk/mainactions.h"
#include "desk/mainwindow.h"
#include "startup/wheelfilter.h"
#include "support/deskfixture.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a before/after comparison
// also works when no ini file exists.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps only Error-kind records, in the order they came, so a test can compare an exact list of
// errors even when info or question boxes also came up.
QStringList ErrorTexts(const ScriptedMessageBoxes& boxes)
{
    QStringList texts;
    for (const MessageBoxRecord& box : boxes.recorded())
        if (box.kind == MessageBoxKind::Error)
            texts << box.text;
    return texts;
}

// A database that asks for a login, with two users.
void AddLoginUsers(const TestDatabase& tdb)
{
    // Runs on its own "setup" connection before the desk starts, so the start reads these rows.
    // 'fonok' has rendszergazda 'I' but excelbe 'N' and lehetuj NULL; 'pult' has csakelad 'I'. The
    // tests below rely on these flags.
    QSqlDatabase db = tdb.connect(QStringLiteral("setup"));
    ExecSql(QStringLiteral("UPDATE beallit SET vanbelep = 'I';"), db);
    ExecSql(QStringLiteral(
                "INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, jelszo, rendszergazda, "
                "torzsszerkeszt, csakelad, nyomtathat, excelbe, kasszanez, lehetuj, lehetmodosit) VALUES "
                "('fonok', 'Főnök', 'f1', 'I', 'N', 'N', 'I', 'N', 'I', NULL, 'I'), "
                "('pult', 'Pultos', 'p1', 'N', 'N', 'I', 'N', 'N', 'N', 'N', 'N');"),
            db);
}

// Logs in as the given user when the login dialog comes up; an empty user
// cancels it.
void LogInAs(DialogScript& dialogs, const QString& user, const QString& password)
{
    // The handler runs later, when the MainWindow constructor shows the login dialog, so it
    // captures user and password by value. Rejecting is what cancelledLoginEndsTheProgram expects
    // to end the program.
    dialogs.on(QStringLiteral("Tfrm_Login"), [=](QDialog* d) {
        if (user.isEmpty())
            return d->reject();
        Type(d, "Edit1", user);
        Type(d, "Edit2", password);
        Child<QPushButton>(d, "bOK")->click();
    });
}

// Null when the window never built the page; versionMustMatchExactly relies on this for "p00".
QWidget* Page(MainWindow& w, const char* name)
{
    return w.findChild<QWidget*>(QLatin1String(name));
}

// Runs one test function of this program again on a virtual X server, under
// the key scheme of a Linux desktop (the offscreen platform keeps the Windows
// one). Empty when it passed, else its output.
QString RunUnderLinuxKeys(const char* testFunction)
{
    // A missing xvfb-run is returned as a failure text, so the caller fails instead of skipping
    // the Linux half.
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        return QStringLiteral("xvfb-run missing (scripts/install-deps.sh installs it)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child uses the X11 platform plugin, and removing XDG_CURRENT_DESKTOP keeps its key
    // scheme independent of the desktop the run was started from.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    QProcess run;
    run.setProcessEnvironment(env);
    // Merged channels put stderr into readAll as well, so a failure returns the child's whole log.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // "-a" lets xvfb-run pick a free display; the last argument makes the child run only that one
    // test function.
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QCoreApplication::applicationFilePath(), QLatin1String(testFunction)});
    // 180000 ms is the three minutes of the message; a child that hangs counts as a failure.
    if (!run.waitForFinished(180000))
        return QStringLiteral("no end within three minutes");
    const QString output = QString::fromLocal8Bit(run.readAll());
    // A pass needs both a normal exit and exit code 0; a crash gives CrashExit and returns the
    // output.
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 ? QString() : output;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function.
    void init() { OVIX_REQUIRE_DB(); }

    void versionMustMatchExactly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("older") << QStringLiteral("23.0.0.66");
        QTest::newRow("newer") << QStringLiteral("23.0.0.68");
        QTest::newRow("none") << QString();
    }
    void versionMustMatchExactly()
    {
        QFETCH(QString, stored);
        TestDatabase tdb;
        {
            // Scoped so the setup connection is released before the desk starts.
            QSqlDatabase db = tdb.connect(QStringLiteral("setup"));
            ExecSql(QStringLiteral("DELETE FROM verzio;"), db);
            if (!stored.isEmpty())
                ExecSql(QStringLiteral("INSERT INTO verzio (verzio) VALUES ('%1');").arg(stored), db);
        }
        DeskFixture desk(tdb.name());
        // Read before the window exists and compared after it is destroyed: an inert window must
        // not write the ini.
        const QByteArray iniBefore = FileBytes(desk.iniPath());
        ScriptedMessageBoxes boxes;
        {
            MainWindow w;
            // A version mismatch aborts the start but, unlike a cancelled login, does not ask the
            // program to end, so the window still opens.
            QVERIFY(w.startAborted());
            QVERIFY(!w.terminateRequested());
            // For the "none" row, arg of an empty string leaves nothing after "adatbázis : ".
            QCOMPARE(ErrorTexts(boxes),
                     QStringList{
                         QStringLiteral("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\n"
                                        "adatbázis : %1\nprogram: 23.0.0.67")
                             .arg(stored)});
            // Inert: nothing is loaded on showing, nothing saved on closing.
            w.show();
            QVERIFY(!Page(w, "p00"));
            w.close();
        }
        // The inner scope has destroyed the window, so any write on close or in the destructor
        // would change these bytes.
        QCOMPARE(FileBytes(desk.iniPath()), iniBefore);
    }

    void startsWithoutLoginAsAdministrator()
    {
        TestDatabase tdb;
        // OVIX_SOURCE_DIR is joined to the path by literal concatenation; the demo data must load
        // with client exit code 0.
        QFile demo(QStringLiteral(OVIX_SOURCE_DIR "/scripts/demo-data.sql"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QString out;
        QCOMPARE(TestServer::runClient(tdb.name(), demo.readAll(), &out), 0);
        DeskFixture desk(tdb.name());
        ScriptedMessageBoxes boxes;
        MainWindow w;
        QVERIFY(!w.startAborted());
        QVERIFY(ErrorTexts(boxes).isEmpty());
        // With no login asked, the desk runs as "rendszergazda" with every right except Csakelad.
        const TBeall& b = Beall();
        QCOMPARE(b.Felhasznalo, QStringLiteral("rendszergazda"));
        QVERIFY(b.Rendszergazda && b.Torzsszerkeszt && b.Nyomtathat && b.Excelbe && b.Kasszanez &&
                b.Lehetuj && b.Lehetmodosit);
        QVERIFY(!b.Csakelad);
        QCOMPARE(b.AdatbazisNev, QStringLiteral("Teszt uszoda"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Ovix.Net - Teszt uszoda"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(Page(w, "p00")->isVisible());
        QVERIFY(!Page(w, "p01")->isVisible());
        QCOMPARE(w.guestPage()->sortField(), QStringLiteral("kartya"));
        QVERIFY(w.guestPage()->isGuestListOpen());
        QVERIFY(w.findChild<QTabBar*>(QStringLiteral("TabControl1"))->isVisible());
        // Timer1 is the timer this test treats as the keep-alive; it must run at 20000 ms, that is
        // every 20 seconds.
        auto* keepAlive = w.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(keepAlive->isActive());
        QCOMPARE(keepAlive->interval(), 20000);
        QVERIFY(w.guestPage()->guestList().recordCount() > 0);
        // Starting on page 0, saves a screenshot and steps on each time: pages 0, 1 and 2 are
        // saved, and the window ends back on page 0.
        for (int page = 0; page < 3; ++page) {
            w.grab().save(QStringLiteral("/tmp/ovix_main_p%1.png").arg(page));
            w.action(QStringLiteral("aValtas"))->trigger();
        }
    }

    // The bulk pass actions follow the settings row read at start; a later
    // read never shows them again within the run.
    void bulkActionsFollowTheSettingsRow()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        // Set before MainWindow is built, so the start reads vanmindenki 'N' and hides the bulk
        // actions.
        ExecSql(QStringLiteral("UPDATE beallit SET vanmindenki = 'N';"),
                tdb.connect(QStringLiteral("setup")));
        MainWindow w;
        w.show();
        auto* mindenki = w.findChild<QMenu*>(QStringLiteral("mnMindenki"));
        QVERIFY(!w.action(QStringLiteral("aVesz2"))->isVisible());
        QVERIFY(!w.action(QStringLiteral("aJegyTorol"))->isVisible());
        QVERIFY(!mindenki->menuAction()->isVisible());
        ExecSql(QStringLiteral("UPDATE beallit SET vanmindenki = 'I';"));
        // Re-reading updates Beall().Vanmindenki to true, but the actions stay hidden because
        // their visibility was fixed when the window was first shown.
        w.LoadBeallit();
        QVERIFY(Beall().Vanmindenki);
        QVERIFY(!w.action(QStringLiteral("aVesz2"))->isVisible());
        QVERIFY(!mindenki->menuAction()->isVisible());
    }

    // What an action offers is fixed at the first showing; what its handler
    // demands is checked every time.
    void rightsOfTheActionTable()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        ScriptedMessageBoxes boxes;
        DialogScript dialogs; // the period dialog is cancelled
        MainWindow w;
        // The rights are cleared after the start but before the first showing. The default user is
        // an administrator, so aExcelbe is still offered.
        Beall().Excelbe = false;
        Beall().Lehetuj = false;
        Beall().Nyomtathat = false;
        w.show();
        // Shown to an administrator, refused without the right itself.
        QVERIFY(w.action(QStringLiteral("aExcelbe"))->isVisible());
        w.action(QStringLiteral("aExcelbe"))->trigger();
        w.action(QStringLiteral("aUj"))->trigger();
        // Shown to everybody, demands nothing.
        w.action(QStringLiteral("aFelhasznal2"))->trigger();
        // Only aFelhasznal2 opened a dialog; aExcelbe and aUj each gave one refusal, hence two
        // identical error texts.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(ErrorTexts(boxes), QStringList(2, QStringLiteral("Nincs jogosultság a művelethez.")));
        // Another page: the guest command does nothing at all.
        w.action(QStringLiteral("aValtas"))->trigger();
        w.action(QStringLiteral("aUj"))->trigger();
        QCOMPARE(ErrorTexts(boxes).size(), 2);
    }

    // A database error while the desk builds its pages is shown with the
    // server's text and the desk still opens; it never escapes the start.
    void errorWhileBuildingThePagesIsShown()
    {
        TestDatabase tdb;
        // Renaming the torolve column makes any query that names it fail while the pages are
        // built; the single error must carry that column name from the server's text.
        ExecSql(QStringLiteral("ALTER TABLE jegy CHANGE torolve torles CHAR(1);"),
                tdb.connect(QStringLiteral("setup")));
        DeskFixture desk(tdb.name());
        ScriptedMessageBoxes boxes;
        MainWindow w;
        QVERIFY(!w.startAborted());
        const QStringList errors = ErrorTexts(boxes);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QLatin1String("torolve")), qPrintable(errors[0]));
        w.show();
        // The page that failed still leaves the guest list open.
        QVERIFY(w.guestPage()->isGuestListOpen());
    }

    // A failed keep-alive is shown once: the timer that goes on firing under
    // the modal box does not pile up one box on the other.
    void failedKeepAliveShowsOneBoxAtATime()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        MainWindow w;
        // Fetched before the connection is closed, so the next tick is the one that fails.
        auto* keepAlive = w.findChild<QTimer*>(QStringLiteral("Timer1"));
        CloseConnection(MainConnectionName());
        QStringList errors;
        // Records each box and, on the first one only, fires the timer again from inside the box,
        // like a tick arriving under the modal box. Returning true answers the box.
        SeamOverride<bool(const MessageBoxRecord&)> boxes(MessageBoxSeam(), [&](const MessageBoxRecord& box) {
            errors << box.text;
            if (errors.size() == 1)
                QMetaObject::invokeMethod(keepAlive, "timeout");
            return true;
        });
        QMetaObject::invokeMethod(keepAlive, "timeout");
        // The nested tick showed nothing: only one box while the first was up.
        QCOMPARE(errors.size(), 1);
        // A failed tick does not stop the timer.
        QVERIFY(keepAlive->isActive());
        // Once the first box is gone, a new failing tick shows a box again, giving two.
        QMetaObject::invokeMethod(keepAlive, "timeout");
        QCOMPARE(errors.size(), 2);
    }

    void cancelledLoginEndsTheProgram()
    {
        TestDatabase tdb;
        AddLoginUsers(tdb);
        DeskFixture desk(tdb.name());
        DialogScript dialogs;
        LogInAs(dialogs, QString(), QString());
        MainWindow w;
        // Unlike a version mismatch, a cancelled login both aborts the start and asks the program
        // to end.
        QVERIFY(w.startAborted());
        QVERIFY(w.terminateRequested());
    }

    // An administrator without the export right sees "Excelbe..." and is
    // refused; a user whose lehetuj is NULL cannot create guests.
    void loggedInUsersRights()
    {
        TestDatabase tdb;
        AddLoginUsers(tdb);
        DeskFixture desk(tdb.name());
        DialogScript dialogs;
        // 'fonok' is an administrator with excelbe 'N' and lehetuj NULL; the NULL counts as no
        // right, so both aExcelbe and aUj are refused.
        LogInAs(dialogs, QStringLiteral("fonok"), QStringLiteral("f1"));
        ScriptedMessageBoxes boxes;
        MainWindow w;
        QVERIFY(!w.startAborted());
        QCOMPARE(Beall().Felhasznalo, QStringLiteral("fonok"));
        w.show();
        QVERIFY(w.action(QStringLiteral("aExcelbe"))->isVisible());
        w.action(QStringLiteral("aExcelbe"))->trigger();
        w.action(QStringLiteral("aUj"))->trigger();
        QCOMPARE(ErrorTexts(boxes), QStringList(2, QStringLiteral("Nincs jogosultság a művelethez.")));
    }

    void sellOnlyUserGetsTheQuickEntryScreen()
    {
        TestDatabase tdb;
        AddLoginUsers(tdb);
        DeskFixture desk(tdb.name());
        // FullScreen is off in the ini, yet the sell-only window still has to fill the work area.
        IniFile(desk.iniPath()).writeBool(QStringLiteral("Screen"), QStringLiteral("FullScreen"), false);
        DialogScript dialogs;
        LogInAs(dialogs, QStringLiteral("pult"), QStringLiteral("p1"));
        MainWindow w;
        // 'pult' has csakelad 'I'.
        QVERIFY(Beall().Csakelad);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!w.menuBar()->isVisible());
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabControl1"));
        QVERIFY(!tabs->isVisible());
        QVERIFY(!tabs->isEnabled());
        // A sell-only start opens on page 1 with the tabs hidden and disabled, and the guest list
        // is never opened.
        QCOMPARE(w.pageIndex(), 1);
        QVERIFY(Page(w, "p01")->isVisible());
        QVERIFY(!Page(w, "p00")->isVisible());
        QVERIFY(!w.guestPage()->isGuestListOpen());
        QCOMPARE(w.geometry(), WorkArea());
        // Ctrl+Tab still steps through the pages; the never-opened lists do not fail.
        w.action(QStringLiteral("aValtas"))->trigger();
        w.action(QStringLiteral("aValtas"))->trigger();
        QCOMPARE(w.pageIndex(), 0);
        // Refreshing page 0, whose guest list was never opened, must not fail.
        w.action(QStringLiteral("aFrissit"))->trigger();
        w.grab().save(QStringLiteral("/tmp/ovix_main_sellonly.png"));
    }

    void helpAndContactOpenTheMakersAddresses()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        MainWindow w;
        QStringList opened;
        // The seam collects the URLs instead of opening them, in trigger order, so the indices
        // below match aSugo, aHonlap and aLevel.
        SeamOverride<bool(const QString&)> urls(OpenUrlSeam(), [&](const QString& url) {
            opened << url;
            return true;
        });
        for (const char* name : {"aSugo", "aHonlap", "aLevel"})
            w.action(QLatin1String(name))->trigger();
        QCOMPARE(opened.size(), 3);
        QVERIFY(opened[0].endsWith(QLatin1String("/prgdocs/index.php?prg=2")));
        QVERIFY(opened[1].startsWith(QLatin1String("https://")));
        QVERIFY(opened[2].startsWith(QLatin1String("mailto:")));
        QVERIFY(opened[2].endsWith(QLatin1String("?subject=Ovix.Net%20program")));

        // The about box is a frame like every dialog: the desk's font size,
        // 600 pixels wide and centred on the screen.
        Beall().FontSize = 11;
        DialogScript dialogs;
        // The checks run inside the handler, while the dialog is up and laid out.
        dialogs.on(QStringLiteral("Tfrm_Nevjegy"), [](QDialog* d) {
            QVERIFY(qobject_cast<DialogFrame*>(d));
            QCOMPARE(d->windowTitle(), QStringLiteral("Névjegy"));
            QCOMPARE(d->font().pointSize(), 11);
            QCOMPARE(d->width(), 600);
            QCOMPARE(d->frameGeometry().center(),
                     QGuiApplication::primaryScreen()->availableGeometry().center());
            d->grab().save(QStringLiteral("/tmp/ovix_about.png"));
            Child<QPushButton>(d, "OKBtn")->click();
        });
        w.action(QStringLiteral("aNevjegy"))->trigger();
        // Exactly one dialog came up, and it was the about box.
        QCOMPARE(dialogs.shown(), QStringList{QStringLiteral("Tfrm_Nevjegy")});
    }

    void pagesCycleAndFontSizeStaysInRange()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        MainWindow w;
        w.show();
        QList<int> seen;
        // From page 0, three steps give 1, 2, 0, and after each step the page named for the index
        // is the visible one.
        for (int i = 0; i < 3; ++i) {
            w.action(QStringLiteral("aValtas"))->trigger();
            seen << w.pageIndex();
            QVERIFY(Page(w, QStringList{"p00", "p01", "p02"}[w.pageIndex()].toLatin1())->isVisible());
        }
        QCOMPARE(seen, (QList<int>{1, 2, 0}));
        // Font size starts at 9 and stays within 8..11: six increases stop at 11 (9→10→11, four
        // ignored), then six decreases stop at 8 (11→10→9→8, three ignored).
        for (int i = 0; i < 6; ++i)
            w.action(QStringLiteral("aBetuNovel"))->trigger();
        QCOMPARE(Beall().FontSize, 11);
        QCOMPARE(w.font().pointSize(), 11);
        for (int i = 0; i < 6; ++i)
            w.action(QStringLiteral("aBetuCsokkent"))->trigger();
        QCOMPARE(Beall().FontSize, 8);
    }

    void programEndSavesTheConfiguration()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        {
            MainWindow w;
            w.show();
            w.action(QStringLiteral("aBetuNovel"))->trigger();
            w.close();
        }
        // Default 9 plus one increase gives 10, written when the window closed in the scope above.
        // The fallback 0 makes a missing key fail the compare.
        QCOMPARE(IniFile(desk.iniPath()).readInt(QStringLiteral("Defaults"), QStringLiteral("FontSize"), 0),
                 10);
    }

    // Every shortcut of the action table reaches its action while a line
    // edit has the focus, also under the key scheme of a Linux desktop,
    // where a line edit takes Ctrl+E for "end of line".
    void shortcutsWinOverLineEdits()
    {
        // Only the child started by RunUnderLinuxKeys runs on xcb. There it first proves that
        // Ctrl+E really is end-of-line for a line edit, so the conflict is being tested.
        const bool linuxKeys = QGuiApplication::platformName() == QLatin1String("xcb");
        if (linuxKeys)
            QVERIFY(
                QKeySequence::keyBindings(QKeySequence::MoveToEndOfLine).contains(QKeySequence("Ctrl+E")));
        DeskWindow desk([](QSqlDatabase) {}, 0);
        auto* search = Child<QLineEdit>(desk.window.get(), "Edit1");
        for (const MainActionSpec& spec : MainActionSpecs()) {
            // spec.shortcut is a C string; an empty one means the action has no shortcut to test.
            if (!*spec.shortcut)
                continue;
            QAction* action = desk.window->action(QLatin1String(spec.name));
            // The key alone is under test: the command stays out.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            action->setEnabled(true);
            action->setVisible(true);
            QSignalSpy fired(action, &QAction::triggered);
            search->setFocus();
            QTest::keySequence(search, action->shortcut());
            // Exactly one trigger: the line edit neither ate the key nor let it fire twice. The
            // action name is the failure message.
            QVERIFY2(fired.count() == 1, spec.name);
        }
        // The child runs on xcb, where linuxKeys is true, so it does not start another child.
        if (!linuxKeys) {
            const QString failure = RunUnderLinuxKeys("shortcutsWinOverLineEdits");
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }

    void wheelMovesOneRowPerNotch()
    {
        // Five rows with row 2 current leave room for one step down and two steps up.
        QStandardItemModel model(5, 1);
        DataGrid grid;
        grid.setModel(&model);
        grid.show();
        grid.setFocus();
        grid.setCurrentIndex(model.index(2, 0));
        // Installed on the application, so it sees the wheel event sent straight to the viewport.
        WheelToArrowFilter filter;
        qApp->installEventFilter(&filter);
        const auto turn = [&](int delta) {
            QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid.viewport(), &wheel);
        };
        // A y-delta of -120 is one notch toward the user and moves row 2 to 3; two notches of +120
        // then move 3 → 2 → 1.
        turn(-120);
        QCOMPARE(grid.currentIndex().row(), 3);
        turn(120);
        turn(120);
        QCOMPARE(grid.currentIndex().row(), 1);
        qApp->removeEventFilter(&filter);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
