/*
 * Drives the maintenance tool's main window, UpdMainWindow, against the test server. Each test
 * gets a fresh temporary data folder, so its INI file and stored connection list start empty.
 * Helpers write connection entries under the Adatbazis section, fill the connection panel with the
 * test server's account, and list which of twelve actions are enabled, for comparison with the
 * disconnected and connected sets. Message boxes, file dialogs, dialogs and URL openings go
 * through scripted recorders. Tests trigger actions or click buttons, then check the recorded
 * texts, widget states, INI contents and database rows, using separately named connections for the
 * database checks.
 */
#include "core/clock.h"
#include "core/codec.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/scramble.h"
#include "core/sqlexec.h"
#include "creationscript.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "support/tlsaccount.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"
#include "updconnection.h"
#include "updmainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

namespace {

// Section under which every ConStr<n> entry is written and read back.
const QString kSection = QStringLiteral("Adatbazis");

// Joins database;host;port;user;password;name. The port comes from p unless one is given, so
// {ovix, h, 3306, u, pw} with name C gives "ovix;h;3306;u;pw;C".
QString Entry(const ConnectionParams& p, const QString& name, const QString& port = QString())
{
    return QStringList{p.database, p.host,     port.isEmpty() ? QString::number(p.port) : port,
                       p.user,     p.password, name}
        .join(QLatin1Char(';'));
}

// Stores entry n as key ConStr<n>: the text is converted to Windows-1250 and then scrambled. Tests
// read it back with UnscrambleText and FromCp1250.
void Put(int n, const QString& conStr)
{
    Ini().writeBytes(kSection, QStringLiteral("ConStr%1").arg(n), ScrambleText(ToCp1250(conStr)));
}

QAction* Action(QWidget* w, const char* name)
{
    return Child<QAction>(w, name);
}

// setEditText changes the editable text without choosing a list item.
void SetCombo(QWidget* w, const char* name, const QString& text)
{
    Child<QComboBox>(w, name)->setEditText(text);
}

// Fills the connection panel with the test server's account.
void FillPanel(QWidget* w, const QString& database)
{
    // The database name is passed in, so the same account can point at a test database or at
    // mysql.
    const ConnectionParams p = TestServer::params(database);
    SetCombo(w, "eKiszolgalo", p.host);
    SetCombo(w, "eFelhasznalo", p.user);
    Type(w, "eJelszo", p.password);
    Type(w, "eAdatbazis", p.database);
    Type(w, "ePort", QString::number(p.port));
}

// Walks the names in a fixed order and keeps only the enabled ones, so the result can be compared
// directly with kDisconnected and kConnected, which use the same order.
QStringList ActionsEnabled(QWidget* w)
{
    QStringList enabled;
    for (const char* name : {"aConnect", "aDisconnect", "aV1", "aV2", "aMegnyit", "aMent", "aFuttat",
                             "aBezar", "aUjAdatb1", "aUjAdatb2", "aV4", "aSugo"})
        if (Action(w, name)->isEnabled())
            enabled << QString::fromLatin1(name);
    return enabled;
}

// Six of the twelve actions are enabled while disconnected.
const QStringList kDisconnected{"aConnect", "aMegnyit", "aMent", "aBezar", "aUjAdatb1", "aSugo"};
// Eleven actions are enabled while connected: every listed action except aConnect.
const QStringList kConnected{"aDisconnect", "aV1",       "aV2",       "aMegnyit", "aMent", "aFuttat",
                             "aBezar",      "aUjAdatb1", "aUjAdatb2", "aV4",      "aSugo"};

} // namespace

// The maintenance tool's main window against the test server, with a
// configuration file and program folder of its own.
class TestMaintenance : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Built in init after the folders are set, and reset in cleanup before the folder it writes
    // to.
    std::unique_ptr<UpdMainWindow> m_window;

    QWidget* w() const { return m_window.get(); }

private slots:
    // The program and data folders are set before the window is constructed, so the window starts
    // with this test's folder; startState checks that eIniHely shows IniPath().
    void init()
    {
        OVIX_REQUIRE_DB();
        m_dir = std::make_unique<QTemporaryDir>();
        InitProgramPaths(QStringLiteral(OVIX_BIN_DIR));
        SetDataDirForTests(m_dir->path());
        m_window = std::make_unique<UpdMainWindow>();
    }

    // The window goes first so it no longer exists when its folder is deleted.
    void cleanup()
    {
        m_window.reset();
        m_dir.reset();
    }

    void startState()
    {
        QCOMPARE(w()->windowTitle(), QStringLiteral("Ovix.Net adatbázis karbantartás V23.0.0.67"));
        QCOMPARE(Child<QLabel>(w(), "lVerzioCsomag")->text(), QStringLiteral("23.0.0.67"));
        QCOMPARE(Child<QLineEdit>(w(), "eIniHely")->text(), IniPath());
        QCOMPARE(Child<QLineEdit>(w(), "ePort")->text(), QStringLiteral("3306"));
        QCOMPARE(Child<QTabWidget>(w(), "PageControl1")->currentIndex(), 0);
        // At start the progress range is 1 to 33; later tests see the maximum change once step 1
        // runs.
        QCOMPARE(Child<QTabWidget>(w(), "PageControl1")->count(), 5);
        QVERIFY(Child<QWidget>(w(), "pHibalista")->isHidden());
        auto* progress = Child<QProgressBar>(w(), "ProgressBar1");
        QCOMPARE(progress->minimum(), 1);
        QCOMPARE(progress->maximum(), 33);
        QCOMPARE(ActionsEnabled(w()), kDisconnected);
        w()->show();
        Snapshot(w(), QStringLiteral("upd_main"));
        // Index 2 is the fix-script page holding mJavito; the second snapshot shows it with the
        // error panel visible.
        Child<QTabWidget>(w(), "PageControl1")->setCurrentIndex(2);
        Child<QsciScintilla>(w(), "mJavito")
            ->setText(QStringLiteral("-- javítás\nUPDATE ugyfel SET varos = 'Győr' WHERE ugyfel = 12;"));
        Child<QWidget>(w(), "pHibalista")->show();
        Snapshot(w(), QStringLiteral("upd_javito"));
    }

    void connectAndDisconnect()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        ScriptedMessageBoxes boxes;
        FillPanel(w(), db.name());
        // A port that is not a whole number is refused before any connection attempt, and the
        // actions stay in the disconnected set.
        Type(w(), "ePort", QStringLiteral("33a6"));
        Action(w(), "aConnect")->trigger();
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("'33a6' nem érvényes egész szám (port)")});
        QCOMPARE(ActionsEnabled(w()), kDisconnected);

        FillPanel(w(), db.name());
        Type(w(), "eJelszo", QStringLiteral("rossz"));
        Action(w(), "aConnect")->trigger();
        QVERIFY2(Texts(boxes).last().startsWith(QStringLiteral("Hiba: Az adatbázis-kiszolgáló nem engedte be a felhasználót.")),
                 qPrintable(Texts(boxes).last()));
        QCOMPARE(ActionsEnabled(w()), kDisconnected);

        FillPanel(w(), db.name());
        Click(w(), "bConnect");
        QCOMPARE(ActionsEnabled(w()), kConnected);
        QVERIFY(!Child<QLabel>(w(), "lServerInfo")->text().isEmpty());
        QVERIFY(!Child<QPushButton>(w(), "bConnect")->isEnabled());
        Click(w(), "bDisconnect");
        QCOMPARE(ActionsEnabled(w()), kDisconnected);
        QVERIFY(!Child<QLabel>(w(), "lServerInfo")->text().isEmpty());
        // Only the two failures produced boxes: a successful connect or disconnect shows none.
        QCOMPARE(boxes.recorded().size(), 2);
    }

    // Errors of every run stay listed; the panel shows with the first one.
    void fixScriptListsErrorsAcrossRuns()
    {
        // The second statement names a missing table. Run one lists 1 error. Run two also fails on
        // CREATE TABLE, adding 2 more, for 3 in total. The first run's error stays at the top of
        // the list.
        TestDatabase db(TestDatabase::Content::Empty);
        ScriptedMessageBoxes boxes;
        FillPanel(w(), db.name());
        Action(w(), "aConnect")->trigger();
        auto* editor = Child<QsciScintilla>(w(), "mJavito");
        editor->setText(QStringLiteral(
            "CREATE TABLE t (i INT);\nINSERT INTO nincs VALUES (1);\nINSERT INTO t VALUES (1);"));
        Action(w(), "aFuttat")->trigger();
        QVERIFY(!Child<QWidget>(w(), "pHibalista")->isHidden());
        Action(w(), "aFuttat")->trigger();
        auto* errors = Child<QListWidget>(w(), "lbHibalista");
        QCOMPARE(errors->count(), 3); // the second run also fails creating t
        QVERIFY(errors->item(0)->text().startsWith(QLatin1String("Hiba a 1 sorban: ")));
        QVERIFY(errors->item(1)->text().startsWith(QLatin1String("Hiba a 0 sorban: ")));
        QCOMPARE(Texts(boxes), (QStringList{QStringLiteral("Script futtatás kész."),
                                            QStringLiteral("Script futtatás kész.")}));
        // After a run the progress bar is back at its minimum.
        QCOMPARE(Child<QProgressBar>(w(), "ProgressBar1")->value(),
                 Child<QProgressBar>(w(), "ProgressBar1")->minimum());
        // t holds 2 rows because the third statement ran in both runs, so a failing statement does
        // not stop the script.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM t"), -1, db.connect(QStringLiteral("check"))),
                 2);
        CloseConnection(QStringLiteral("check"));
    }

    // The window connects to mysql, then "MySQL" is typed into the database field. Both running a
    // script and dumping are refused with the same message, no file dialog opens, and the table is
    // not created.
    void systemDatabaseIsRefused()
    {
        ScriptedMessageBoxes boxes;
        ScriptedFileDialogs files;
        FillPanel(w(), QStringLiteral("mysql"));
        Action(w(), "aConnect")->trigger();
        QCOMPARE(ActionsEnabled(w()), kConnected);
        Type(w(), "eAdatbazis", QStringLiteral("MySQL"));
        Child<QsciScintilla>(w(), "mJavito")
            ->setText(QStringLiteral("CREATE TABLE ovix_nem_szabad (i INT);"));
        Action(w(), "aFuttat")->trigger();
        Action(w(), "aV4")->trigger();
        const QString refusal =
            QStringLiteral("MySQL adatbázis nem használható. Válasszon másik adatbázist!");
        QCOMPARE(Texts(boxes), (QStringList{refusal, refusal}));
        QVERIFY(files.recorded().isEmpty());
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_NAME = "
                                       "'ovix_nem_szabad'"),
                        -1, QSqlDatabase::database(MainConnectionName(), false)),
                 0);
    }

    // Entry 2 has no display name; the chooser's OK picks without a test.
    void chooseFromListFillsTheFields()
    {
        // Entries 1 to 30 are stored, but entry 2 has no name and the list stops at 25. That gives
        // 1 + 1 + 22 = 24 labels of the form "n; name". Row 1 is entry 3, which points at the test
        // database.
        TestDatabase db(TestDatabase::Content::Empty);
        const ConnectionParams p = TestServer::params(db.name());
        Put(1, QStringLiteral("a;hostA;1;userA;pwA;A"));
        Put(2, QStringLiteral("b;hostB;2;userB;pwB;"));
        Put(3, Entry(p, QStringLiteral("C")));
        for (int n = 4; n <= 30; ++n)
            Put(n, QStringLiteral("d%1;h;3;u;p;D%1").arg(n));
        FillPanel(w(), db.name());
        Action(w(), "aConnect")->trigger();
        // The password is cleared before choosing. Entry 3 stores a password, yet the field stays
        // empty afterwards.
        Type(w(), "eJelszo", QString());
        DialogScript dialogs;
        QStringList labels;
        dialogs.on(QStringLiteral("Tfrm_AdatbazisNyit"), [&](QDialog* d) {
            QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("bUj")));
            auto* list = Child<QListWidget>(d, "ListBox1");
            for (int i = 0; i < list->count(); ++i)
                labels << list->item(i)->text();
            list->setCurrentRow(1);
            Click(d, "bOK");
        });
        Click(w(), "bValaszt");
        QCOMPARE(labels.size(), 24);
        QCOMPARE(labels.mid(0, 3), (QStringList{"1; A", "3; C", "4; D4"}));
        QCOMPARE(labels.last(), QStringLiteral("25; D25"));
        QCOMPARE(Child<QLineEdit>(w(), "eAdatbazis")->text(), db.name());
        QCOMPARE(Child<QComboBox>(w(), "eKiszolgalo")->currentText(), p.host);
        QCOMPARE(Child<QLineEdit>(w(), "ePort")->text(), QString::number(p.port));
        QCOMPARE(Child<QComboBox>(w(), "eFelhasznalo")->currentText(), p.user);
        QVERIFY(Child<QLineEdit>(w(), "eJelszo")->text().isEmpty());
        // The window was connected before the pick and is disconnected after it.
        QCOMPARE(ActionsEnabled(w()), kDisconnected);
    }

    // Entry 2 is the only entry and it reaches the test database, so no chooser is shown and the
    // fields are filled from it.
    void singleAnsweringEntryIsTakenWithoutTheChooser()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        Put(2, Entry(TestServer::params(db.name()), QStringLiteral("Egy")));
        DialogScript dialogs;
        Click(w(), "bValaszt");
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(Child<QLineEdit>(w(), "eAdatbazis")->text(), db.name());
    }

    // Closing the list window rewrites all 30 entries, renumbered in display-name order.
    void connectionListIsRewrittenOnClose()
    {
        // Entry n gets the name N(31-n), padded to two digits, so n=1 is named N30 and n=30 is
        // named N01. Emptying entry 12 leaves 29 entries.
        for (int n = 1; n <= 30; ++n)
            Put(n, QStringLiteral("d%1;h;3;u;p;N%2").arg(n).arg(31 - n, 2, 10, QLatin1Char('0')));
        Put(12, QString());
        DialogScript dialogs;
        QString position;
        dialogs.on(QStringLiteral("Tfrm_AdatbazisUpd"), [&](QDialog* d) {
            position = Child<QLabel>(d, "lPozicio")->text();
            QVERIFY(!d->findChild<QAction*>(QStringLiteral("aSzerkeszt")));
            QVERIFY(!d->findChild<QAction*>(QStringLiteral("aTorol")));
            QCOMPARE(Child<QTableView>(d, "DBGrid1")->model()->columnCount(), 5);
            d->reject();
        });
        Click(w(), "bAdatbazisok");
        // The position label reads "29 / 1" for the 29 remaining entries. The grid has 5 columns,
        // and the list window has no edit or delete action.
        QCOMPARE(position, QStringLiteral("29 / 1"));
        const QString first =
            FromCp1250(UnscrambleText(Ini().readBytes(kSection, QStringLiteral("ConStr1"), {})));
        // After sorting by name, d30 (N01) comes first. The rewritten text ends with an extra
        // semicolon.
        QCOMPARE(first, QStringLiteral("d30;h;3;u;p;N01;"));
        QVERIFY(Ini().hasKey(kSection, QStringLiteral("ConStr29")));
        QVERIFY(!Ini().hasKey(kSection, QStringLiteral("ConStr30")));
    }

    void badStoredPortKeepsTheListWindowClosed()
    {
        // The bad port is reported, the list window never opens, and entry 3 stays in the INI, so
        // nothing is rewritten.
        Put(1, QStringLiteral("a;h;33x;u;p;A"));
        Put(3, QStringLiteral("c;h;1;u;p;C"));
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        Click(w(), "bAdatbazisok");
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("'33x' nem érvényes egész szám (port)")});
        QVERIFY(Ini().hasKey(kSection, QStringLiteral("ConStr3")));
    }

    void addedEntryIsStored()
    {
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_AdatbazisUpd"),
                   [](QDialog* d) { Child<QAction>(d, "aUj")->trigger(); });
        dialogs.on(QStringLiteral("Tfrm_AdatbazisUpd_Szerkeszt"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Adatbázis"));
            Type(d, "eAdatbazisnev", QStringLiteral("Uszoda"));
            Type(d, "eAdatbazis", QStringLiteral("ovix"));
            Type(d, "eKiszolgalo", QStringLiteral("localhost"));
            Click(d, "bOK");
        });
        Click(w(), "bAdatbazisok");
        // An entry with only a name, database and host is stored with port 3306, an empty user and
        // password, and a trailing semicolon.
        QCOMPARE(FromCp1250(UnscrambleText(Ini().readBytes(kSection, QStringLiteral("ConStr1"), {}))),
                 QStringLiteral("ovix;localhost;3306;;;Uszoda;"));
    }

    // Open and save act on the fix-script page only; a Windows-1250 file reads right.
    void openAndSaveOnTheFixPageOnly()
    {
        const QString path = m_dir->filePath(QStringLiteral("javit.sql"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is Windows-1250 with a CRLF ending. The editor shows it decoded, without the
        // line break.
        file.write(ToCp1250(QStringLiteral("UPDATE ugyfel SET varos = 'Győr';\r\n")));
        file.close();
        ScriptedFileDialogs files;
        files.pushAnswer(path);
        // On the first page, Open shows no dialog.
        Action(w(), "aMegnyit")->trigger();
        QVERIFY(files.recorded().isEmpty());
        Child<QTabWidget>(w(), "PageControl1")->setCurrentIndex(2);
        Action(w(), "aMegnyit")->trigger();
        auto* editor = Child<QsciScintilla>(w(), "mJavito");
        QCOMPARE(editor->text(), QStringLiteral("UPDATE ugyfel SET varos = 'Győr';"));
        const QString saved = m_dir->filePath(QStringLiteral("ment.sql"));
        files.pushAnswer(saved);
        Action(w(), "aMent")->trigger();
        // The save dialog proposes the path of the file that was opened. The saved copy is UTF-8
        // with a plain newline ending.
        QCOMPARE(files.recorded().last().path, path);
        QFile back(saved);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(back.readAll()), QStringLiteral("UPDATE ugyfel SET varos = 'Győr';\n"));
    }

    void newDatabaseInTwoSteps()
    {
        // The process id keeps the new database's name unique to this run.
        const QString name = QStringLiteral("ovix_upd_uj_%1").arg(QCoreApplication::applicationPid());
        ScriptedMessageBoxes boxes;
        Action(w(), "aUjAdatb1")->trigger();
        // Step 1 with no name only shows a message; with a name it writes the creation script into
        // mUjAdatbazis and sets the database field to mysql.
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("Adja meg az adatbázis nevét")});
        Type(w(), "eUjAdatbazis", name);
        Action(w(), "aUjAdatb1")->trigger();
        QCOMPARE(boxes.recorded().size(), 1);
        QCOMPARE(Child<QLineEdit>(w(), "eAdatbazis")->text(), QStringLiteral("mysql"));
        auto* editor = Child<QsciScintilla>(w(), "mUjAdatbazis");
        QVERIFY(editor->text().contains(QStringLiteral("CREATE DATABASE %1 CHARACTER SET latin2").arg(name)));

        FillPanel(w(), QStringLiteral("mysql"));
        Action(w(), "aConnect")->trigger();
        Action(w(), "aUjAdatb2")->trigger();
        QCOMPARE(Texts(boxes).last(), QStringLiteral("Script futtatás kész."));
        QVERIFY(Child<QWidget>(w(), "pHibalista")->isHidden());
        // Step 2 runs the script, then leaves the window disconnected with the new database's name
        // in the field.
        QCOMPARE(ActionsEnabled(w()), kDisconnected);
        QCOMPARE(Child<QLineEdit>(w(), "eAdatbazis")->text(), name);

        // Created again, the database exists: the error is listed and the run goes on.
        Action(w(), "aConnect")->trigger();
        QCOMPARE(ActionsEnabled(w()), kConnected);
        QCOMPARE(SqlStr(QStringLiteral("SELECT verzio FROM verzio"), QString(),
                        QSqlDatabase::database(MainConnectionName(), false)),
                 QStringLiteral("23.0.0.67"));
        Action(w(), "aUjAdatb2")->trigger();
        QCOMPARE(Texts(boxes).mid(2), QStringList{QStringLiteral("Script futtatás kész.")});
        auto* errors = Child<QListWidget>(w(), "lbHibalista");
        QVERIFY(errors->count() > 0);
        // Running the creation script again fails at the statement reported as 7, but the run
        // still ends with the done message.
        QVERIFY2(errors->item(0)->text().startsWith(QLatin1String("Hiba a 7 sorban: ")),
                 qPrintable(errors->item(0)->text()));
        // The new database is dropped through a separate connection to mysql.
        OpenConnection(TestServer::params(QStringLiteral("mysql")), QStringLiteral("drop"));
        ExecSql(QStringLiteral("DROP DATABASE ") + name,
                QSqlDatabase::database(QStringLiteral("drop"), false));
        CloseConnection(QStringLiteral("drop"));
    }

    void upgradeInTwoSteps()
    {
        TestDatabase db;
        // Emptying verzio makes the database version label blank in step 1.
        ExecSql(QStringLiteral("DELETE FROM verzio"), db.connect(QStringLiteral("check")));
        ScriptedMessageBoxes boxes;
        FillPanel(w(), db.name());
        Action(w(), "aConnect")->trigger();
        Action(w(), "aV1")->trigger();
        QCOMPARE(Child<QLabel>(w(), "lVerzioAdatbazis")->text(), QString());
        auto* progress = Child<QProgressBar>(w(), "ProgressBar1");
        // After step 1 the progress bar is at its maximum, which has changed from 33 to 8.
        QCOMPARE(progress->value(), progress->maximum());
        QCOMPARE(progress->maximum(), 8);
        auto* editor = Child<QsciScintilla>(w(), "mVerzio");
        QVERIFY(editor->text().endsWith(QLatin1String("\nUPDATE verzio SET verzio='23.0.0.67';")));
        Action(w(), "aV2")->trigger();
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("Script futtatás kész.")});
        QVERIFY(Child<QWidget>(w(), "pHibalista")->isHidden());
        // GROUP_CONCAT would join several rows with commas, so getting exactly the version shows
        // step 2 left a single row.
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(verzio) FROM verzio"), QString(),
                        QSqlDatabase::database(QStringLiteral("check"), false)),
                 QStringLiteral("23.0.0.67"));
        Action(w(), "aV1")->trigger();
        QCOMPARE(Child<QLabel>(w(), "lVerzioAdatbazis")->text(), QStringLiteral("23.0.0.67"));
        CloseConnection(QStringLiteral("check"));
    }

    // The tool on the demo venue, picked from the list as the demo stores it:
    // step 1 shows the version and finds nothing to change or report.
    void demoDatabaseShowsItsVersion()
    {
        // The demo data is loaded through the command-line client. The entry is then picked with
        // bValaszt; as the only entry, it is taken without the chooser. The password is typed in
        // again because the pick leaves that field empty.
        TestDatabase db;
        QFile demo(QStringLiteral(OVIX_SOURCE_DIR "/scripts/demo-data.sql"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QString out;
        QCOMPARE(TestServer::runClient(db.name(), demo.readAll(), &out), 0);
        const ConnectionParams p = TestServer::params(db.name());
        Put(1, Entry(p, QStringLiteral("Demó uszoda")));
        ScriptedMessageBoxes boxes;
        Click(w(), "bValaszt");
        Type(w(), "eJelszo", p.password);
        Action(w(), "aConnect")->trigger();
        QCOMPARE(ActionsEnabled(w()), kConnected);
        Action(w(), "aV1")->trigger();
        QCOMPARE(Texts(boxes), QStringList());
        QCOMPARE(Child<QLabel>(w(), "lVerzioAdatbazis")->text(), QStringLiteral("23.0.0.67"));
        QCOMPARE(Child<QLabel>(w(), "lVerzioCsomag")->text(), QStringLiteral("23.0.0.67"));
        QVERIFY(Child<QWidget>(w(), "pHibalista")->isHidden());
        // For an up-to-date database, the step 1 script is the shipped procedure script's lines
        // followed by the version update, joined with newlines.
        QCOMPARE(Child<QsciScintilla>(w(), "mVerzio")->text(),
                 (ReadShippedScript(QStringLiteral(OVIX_BIN_DIR "/SQL/Ovix_proc.sql"))
                  << QStringLiteral("UPDATE verzio SET verzio='23.0.0.67';"))
                     .join(QLatin1Char('\n')));
    }

    // Step 1 names a sale type that would keep sales out of the cash desk.
    void examinationListsWhatTheDeskCannotUse()
    {
        TestDatabase db;
        // Marking sale type S with kellkassza = 'N' is what step 1 lists as its only error.
        ExecSql(QStringLiteral("UPDATE prntip SET kellkassza = 'N' WHERE prntip = 'S'"),
                db.connect(QStringLiteral("check")));
        CloseConnection(QStringLiteral("check"));
        FillPanel(w(), db.name());
        Action(w(), "aConnect")->trigger();
        Action(w(), "aV1")->trigger();
        QVERIFY(!Child<QWidget>(w(), "pHibalista")->isHidden());
        auto* errors = Child<QListWidget>(w(), "lbHibalista");
        QCOMPARE(errors->count(), 1);
        QVERIFY(errors->item(0)->text().startsWith(
            QStringLiteral("Mozgás típus 'S' (Eladás): kellkassza = 'N'")));
    }

    void dumpProposesTheBoxNameAndDate()
    {
        TestDatabase db;
        // With today fixed, the proposed file name is the text in the database field followed by
        // yyyyMMdd and .sql. Typing "Abc" while connected to the test database gives
        // Abc20240305.sql.
        SetTodayForTests(QDate(2024, 3, 5));
        FillPanel(w(), db.name());
        Action(w(), "aConnect")->trigger();
        Type(w(), "eAdatbazis", QStringLiteral("Abc"));
        ScriptedFileDialogs files;
        // The empty first answer cancels the dialog: nothing is written, and only one dialog is
        // recorded.
        files.pushAnswer(QString());
        const QString path = m_dir->filePath(QStringLiteral("mentes.sql"));
        files.pushAnswer(path);
        Action(w(), "aV4")->trigger();
        QCOMPARE(files.recorded().size(), 1);
        QCOMPARE(files.recorded()[0].path, QStringLiteral("Abc20240305.sql"));
        QCOMPARE(files.recorded()[0].kind, FileDialogKind::Save);
        QVERIFY(!QFile::exists(path));
        ScriptedMessageBoxes boxes;
        Action(w(), "aV4")->trigger();
        SetTodayForTests(QDate());
        QVERIFY(boxes.recorded().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(
            "DELETE FROM `verzio`;\r\nINSERT INTO `verzio` (`verzio`) VALUES\r\n('23.0.0.67');\r\n"));
    }

    void eyeButtonAndIniTools()
    {
        auto* password = Child<QLineEdit>(w(), "eJelszo");
        // The window must be active for the focus check after the eye button.
        QVERIFY(ShowActive(w()));
        Click(w(), "bJelszoMutat");
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QVERIFY(password->hasFocus());
        Click(w(), "bJelszoMutat");
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // Put writes an entry, so the INI file exists for the open and delete checks below.
        Put(1, QStringLiteral("a;h;1;u;p;A"));
        ScriptedOpenUrl urls;
        Click(w(), "bIniMegnyit");
        Action(w(), "aSugo")->trigger();
        QCOMPARE(urls.recorded().size(), 2);
        // The INI is opened as a local-file URL; help opens a page from the program's Help folder.
        QCOMPARE(urls.recorded()[0], QUrl::fromLocalFile(IniPath()).toString());
        QVERIFY(urls.recorded()[1].endsWith(QLatin1String("/Help/program_telepitese.htm")));
        // The help page is shipped beside the program, in Hungarian.
        QFile help(QUrl(urls.recorded()[1]).toLocalFile());
        QVERIFY2(help.open(QIODevice::ReadOnly), qPrintable(help.fileName()));
        const QString page = QString::fromUtf8(help.readAll());
        for (const char* topic : {"Csatlakozás", "Új adatbázis létrehozása", "Verzióváltás", "SQL dump"})
            QVERIFY2(page.contains(QString::fromUtf8(topic)), topic);

        ScriptedMessageBoxes boxes;
        // The first confirmation answers no and keeps the file; the second answers yes and deletes
        // it.
        boxes.pushAnswer(false);
        Click(w(), "bIniTorol");
        QVERIFY(QFile::exists(IniPath()));
        boxes.pushAnswer(true);
        Click(w(), "bIniTorol");
        QVERIFY(!QFile::exists(IniPath()));
        QCOMPARE(boxes.recorded()[0].caption, QStringLiteral("Megerősítés"));
        QCOMPARE(boxes.recorded()[0].text, QStringLiteral("Valóban töröljem az INI file-t?"));
    }

    // An entry's TLS settings come with it from the list, and a script's USE
    // keeps them.
    void anEntryBringsItsTls()
    {
        // The account accepts only encrypted sessions. The stored entry asks for CA verification
        // and a host-name check, and the TLS button's text reflects that mode after the pick.
        TlsAccount account(TlsAccount::Require::Ssl);
        TestDatabase first(TestDatabase::Content::Empty);
        TestDatabase second(TestDatabase::Content::Empty);
        TlsSettings tls;
        tls.mode = TlsMode::VerifyCa;
        tls.caFile = TlsFile(QStringLiteral("ca.pem"));
        tls.verifyHost = true;
        StoreEntry(account.params(tls, QStringLiteral("localhost"), first.name()), QStringLiteral("Uszoda"));
        ScriptedMessageBoxes boxes;
        Click(w(), "bValaszt"); // one entry that answers: taken without the window
        QCOMPARE(Child<QPushButton>(w(), "bTls")->text(), QStringLiteral("TLS: CA és név"));
        Type(w(), "eJelszo", account.password());
        Action(w(), "aConnect")->trigger();
        // A non-empty session cipher shows the connection is encrypted; it still is after the
        // script's USE switches to the second database.
        QVERIFY(!SessionCipher(UpdConnection()).isEmpty());

        Child<QsciScintilla>(w(), "mJavito")->setText(QStringLiteral("USE %1;").arg(second.name()));
        Action(w(), "aFuttat")->trigger();
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("Script futtatás kész.")});
        QCOMPARE(SqlStr(QStringLiteral("SELECT DATABASE()"), QString(), UpdConnection()), second.name());
        QVERIFY(!SessionCipher(UpdConnection()).isEmpty());
    }

    // The button under the port sets TLS for a typed connection.
    void theTlsButtonSetsTlsForATypedConnection()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        // Without TLS settings the SSL-only account is refused, giving exactly one box.
        const ConnectionParams p = account.params({});
        SetCombo(w(), "eKiszolgalo", p.host);
        SetCombo(w(), "eFelhasznalo", p.user);
        Type(w(), "eJelszo", p.password);
        Type(w(), "ePort", QString::number(p.port));
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;

        Action(w(), "aConnect")->trigger();
        QCOMPARE(Texts(boxes).size(), 1);
        QVERIFY2(Texts(boxes)[0].startsWith(
                     QStringLiteral("Hiba: Az adatbázis-kiszolgáló nem engedte be a felhasználót.\n"
                                    "Részletek: Access denied")),
                 qPrintable(Texts(boxes)[0]));

        dialogs.once(QStringLiteral("Tfrm_Tls"), [](QDialog* d) {
            // The combo index is taken from the TlsMode value, so this relies on the combo listing
            // modes in enum order.
            Child<QComboBox>(d, "cbTlsMod")->setCurrentIndex(static_cast<int>(TlsMode::Required));
            Click(d, "bOK");
        });
        Click(w(), "bTls");
        QCOMPARE(Child<QPushButton>(w(), "bTls")->text(), QStringLiteral("TLS: kötelező"));
        Action(w(), "aConnect")->trigger();
        // Once TLS is set to required, connecting adds no box and the connected actions are
        // enabled.
        QCOMPARE(Texts(boxes).size(), 1);
        QCOMPARE(ActionsEnabled(w()), kConnected);
        QVERIFY(!SessionCipher(UpdConnection()).isEmpty());
    }
};

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
