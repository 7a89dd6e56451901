/*
 * Tests the three backups: the exit dump written when the desk ends with AutoSave on, the
 * per-table dump from WriteTableDump (plain or zipped), and the full dump that RunFullDump makes
 * with an external dump program. The round-trip tests take table checksums, restore the file
 * through the mariadb client into a fresh or dropped database, and compare the checksums again.
 * Other tests check that failures leave no file and no message box, that files are owner-only and
 * are not written through planted links, that the password stays off command lines, and how backup
 * names are built. OwnServer provides a private server that one test stops under a running desk.
 */
#include "core/clock.h"
#include "core/errors.h"
#include "core/inifile.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "desk/mainwindow.h"
#include "startup/backupstore.h"
#include "startup/startupwindows.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {
// The one connection name the helpers share; cleanup closes it so every test opens it afresh.
const QString kConnection = QStringLiteral("mentesek");

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so comparing against a missing file
    // gives a plain mismatch instead of an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Checksums(const QString& database)
{
    // Checksums of every table, taken over the shared connection to the named database; restore
    // tests compare these before and after.
    return TableChecksums(OpenConnection(TestServer::params(database), kConnection));
}

// The demo venue and texts a dump must carry unchanged.
void FillDemoData(const TestDatabase& tdb)
{
    QString out;
    // The demo script must go through the client with exit code 0 before the extra rows are added.
    QCOMPARE(TestServer::runClient(tdb.name(),
                                   FileBytes(QStringLiteral(OVIX_SOURCE_DIR "/scripts/demo-data.sql")), &out),
             0);
    const QSqlDatabase db = tdb.connect(kConnection);
    // The extra guests carry accents, an escaped CR LF, a semicolon, doubled and double quotes,
    // backslashes and a NULL, so the dump's escaping has to round-trip each of them.
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel_nev, kartya, megjegyzes) VALUES "
                           "('Árvíztűrő tükörfúrógép', 'T0000001', 'két\\r\\nsor; és ''idézet'' \"x\"'), "
                           "(%1, 'T0000002', NULL)")
                .arg(QuoteSql(QStringLiteral("O'Brien \\ \\n Őőű"))),
            db);
}

// The run record of a desk that dumps into `folder` at its end.
TBeall AutoSaveInto(const QString& folder)
{
    // Only AutoSave and SavePath are set; every other member keeps the value TBeall gives it by
    // default.
    TBeall beall;
    beall.AutoSave = true;
    beall.SavePath = folder;
    return beall;
}

// A private server of the test's own, to be stopped under a running desk.
class OwnServer
{
public:
    // m_saved captures the current connection parameters before anything else changes, so the
    // destructor can put the old port back.
    OwnServer() : m_saved(TestServer::params())
    {
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        start.start(QStringLiteral(OVIX_SOURCE_DIR "/scripts/db-start.sh"), {m_dir.path()});
        // Waits with no time limit (-1) for the start script, which writes an "env" file holding
        // the new server's port.
        start.waitForFinished(-1);
        const QString env = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("env"))));
        const QRegularExpression port(QStringLiteral("OVIX_TEST_DB_PORT=(\\d+)"));
        m_port = port.match(env).captured(1);
        // An empty port means the server did not start; running() then reports false, and the
        // script's merged output is logged.
        if (m_port.isEmpty())
            qWarning("own server did not start: %s", start.readAll().constData());
        // The port is exported through OVIX_TEST_DB_PORT while this object lives.
        qputenv("OVIX_TEST_DB_PORT", m_port.toUtf8());
    }
    ~OwnServer()
    {
        // stop() runs again even if the test already stopped the server; it runs before m_dir is
        // destroyed, so the script still finds its folder.
        stop();
        qputenv("OVIX_TEST_DB_PORT", QByteArray::number(m_saved.port));
    }
    bool running() const { return !m_port.isEmpty(); }
    // QProcess::execute blocks until the stop script has finished.
    void stop() { QProcess::execute(QStringLiteral(OVIX_SOURCE_DIR "/scripts/db-stop.sh"), {m_dir.path()}); }

private:
    QTemporaryDir m_dir;
    ConnectionParams m_saved;
    QString m_port;
};

// What every process's command line holds, one text per process.
QStringList CommandLines()
{
    QStringList lines;
    // Only /proc entries whose names parse as positive numbers are processes. Their cmdline
    // separates arguments with NUL bytes, which become spaces so the text can be searched.
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.toInt() > 0)
            lines << QString::fromUtf8(
                FileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).replace('\0', ' '));
    }
    return lines;
}
} // namespace

class TestBackups : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }
    void cleanup()
    {
        CloseConnection(kConnection);
        // Each test's pinned day is replaced with a null QDate after it ends.
        SetTodayForTests(QDate());
    }

    // The exit dump of the demo venue, restored by the mariadb client into a
    // fresh database, gives every table back; a second end on the same day
    // leaves one file.
    void exitDumpRestoresThroughTheClient()
    {
        TestDatabase tdb;
        FillDemoData(tdb);
        const QStringList before = Checksums(tdb.name());
        QTemporaryDir folder;
        // Pinning the day fixes the file name as rozorav-2026-03-04.sql. A second dump on the same
        // day writes to the same name, so the folder still holds one file.
        SetTodayForTests(QDate(2026, 3, 4));
        tdb.connectMain();
        QVERIFY(TakeExitDump(AutoSaveInto(folder.path())));
        QVERIFY(TakeExitDump(AutoSaveInto(folder.path())));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"rozorav-2026-03-04.sql"});

        TestDatabase fresh;
        // The fresh database must differ before the restore, so matching checksums afterwards come
        // from the dump itself.
        QVERIFY(Checksums(fresh.name()) != before);
        QString out;
        QCOMPARE(
            TestServer::runClient(fresh.name(), FileBytes(folder.filePath("rozorav-2026-03-04.sql")), &out),
            0);
        QCOMPARE(Checksums(fresh.name()), before);
    }

    void exitDumpNeedsAutoSaveAndAnExistingFolder_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<QString>("subfolder");
        // One row turns AutoSave on but points at a folder that does not exist. The other turns it
        // off, with the empty subfolder naming the existing temporary folder.
        QTest::newRow("folder missing") << true << "nincs/ilyen";
        QTest::newRow("auto save off") << false << "";
    }

    void exitDumpNeedsAutoSaveAndAnExistingFolder()
    {
        QFETCH(bool, autoSave);
        QFETCH(QString, subfolder);
        TestDatabase tdb;
        tdb.connectMain();
        QTemporaryDir folder;
        TBeall beall = AutoSaveInto(folder.filePath(subfolder));
        beall.AutoSave = autoSave;
        ScriptedMessageBoxes boxes;
        QVERIFY(!TakeExitDump(beall));
        QVERIFY(boxes.recorded().isEmpty());
        // The failed dump must not create even the missing subfolder, so the folder stays empty of
        // files and directories.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // The desk dumps when it ends; with its server stopped it still ends at
    // once, without a word, and the day's earlier dump stays as it was.
    void deskEndsWithTheServerStopped()
    {
        // The desk runs against this private server, so stopping it affects no other test.
        OwnServer server;
        QVERIFY(server.running());
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        QTemporaryDir folder;
        const IniFile ini(desk.iniPath());
        // The desk reads AutoSave and SavePath from its configuration file, and the dump path is
        // derived from Today().
        ini.writeBool(QStringLiteral("Database"), QStringLiteral("AutoSave"), true);
        ini.write(QStringLiteral("Database"), QStringLiteral("SavePath"), folder.path());
        const QString dump = ExitDumpPath(folder.path(), Today());
        ScriptedMessageBoxes boxes;
        {
            MainWindow w;
            QVERIFY(!w.startAborted());
            w.close();
        }
        const QByteArray first = FileBytes(dump);
        // The first desk ends with the server up, and its dump holds the table statements.
        QVERIFY(first.contains("TRUNCATE `verzio`;"));
        {
            MainWindow w;
            QVERIFY(!w.startAborted());
            // Stopping the server before close() makes the exit dump fail; the desk must still end
            // quickly with no message box, leave the earlier dump byte for byte, and leave no
            // second file.
            server.stop();
            QElapsedTimer timer;
            timer.start();
            w.close();
            // A hang guard, not a speed goal: the server's absence is noticed at once.
            QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
        }
        QCOMPARE(Texts(boxes), QStringList());
        QCOMPARE(FileBytes(dump), first);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    }

    // x.zip holds x.sql alone and nothing else is left; x.sql stays as it is.
    void tableDumpPlainAndZipped()
    {
        TestDatabase tdb;
        FillDemoData(tdb);
        QTemporaryDir plainDir;
        QTemporaryDir zipDir;
        QList<int> steps;
        WriteTableDump(TestServer::params(tdb.name()), plainDir.filePath("x.sql"),
                       [&](int index, int) { steps << index; });
        QVERIFY(steps.size() > 2);
        // An uppercase ".ZIP" still yields a zipped dump, and the file is stored as "x.zip".
        WriteTableDump(TestServer::params(tdb.name()), zipDir.filePath("x.ZIP"), {});
        QCOMPARE(QDir(plainDir.path()).entryList(QDir::Files), QStringList{"x.sql"});
        QCOMPARE(QDir(zipDir.path()).entryList(QDir::Files), QStringList{"x.zip"});

        QProcess unzip;
        // unzip -Z1 lists only the entry names, and the archive must hold exactly x.sql.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zipDir.filePath("x.zip")});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(QString::fromUtf8(unzip.readAllStandardOutput()).trimmed(), QStringLiteral("x.sql"));
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), zipDir.filePath("x.zip"), QStringLiteral("x.sql")});
        QVERIFY(unzip.waitForFinished());
        const QByteArray packed = unzip.readAllStandardOutput();
        QCOMPARE(packed, FileBytes(plainDir.filePath("x.sql")));
        QVERIFY(packed.contains("TRUNCATE `ugyfel`;\r\nINSERT IGNORE INTO `ugyfel` ("));
    }

    void tableDumpOfAnUnreachableServerWritesNothing()
    {
        QTemporaryDir dir;
        ConnectionParams params = TestServer::params(QStringLiteral("nincsilyen_adatbazis"));
        try {
            WriteTableDump(params, dir.filePath("x.zip"), {});
            QFAIL("a dump of a missing database was written");
        } catch (const SqlError& e) {
            // The SqlError has to name the missing database, and no file, not even a partial one,
            // may remain.
            QVERIFY2(e.message().contains(QStringLiteral("nincsilyen_adatbazis")), qPrintable(e.message()));
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // The editor's backup actions work on the selected row: "x.zip" leaves
    // the archive alone; a dump program that is not there is named in the
    // error box, and the program box is kept in the configuration file.
    void listEditorBackupActions()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("nincs/mysqldump"));
        ScriptedFileDialogs files;
        // Two save paths are queued for the two file dialogs the editor opens. Only x.zip exists
        // at the end, because the other dump is started with the missing program put into
        // edMysqlDump.
        files.pushAnswer(dir.filePath(QStringLiteral("x.zip")));
        files.pushAnswer(dir.filePath(QStringLiteral("teljes.sql")));
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Adatbazis"), [&](QDialog* d) {
            Child<QAction>(d, "aMentes")->trigger();
            Child<QAction>(d, "aTeljesMentes")->trigger();
            Child<QLineEdit>(d, "edMysqlDump")->setText(program);
            Snapshot(d, QStringLiteral("connectionlist_backup"));
            Click(d, "btTeljesMentes");
        });
        EditConnectionList();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.zip"});
        QCOMPARE(files.recorded().size(), 2);
        QCOMPARE(files.recorded()[0].caption, QStringLiteral("Biztonsági mentés készítés"));
        QCOMPARE(files.recorded()[0].filter, QStringLiteral("SQL file (*.sql);;Tömörített SQL file (*.zip)"));
        // The proposed name starts with the database name and a hyphen, in the form
        // ProposedBackupName builds.
        QVERIFY2(files.recorded()[0].path.startsWith(tdb.name() + QLatin1Char('-')),
                 qPrintable(files.recorded()[0].path));
        QCOMPARE(Texts(boxes),
                 QStringList{QStringLiteral("A mentőprogram nem található vagy nem indítható:\n") + program});
        // The program path typed into the box is saved under frm_Adatbazis/MysqlDump in the desk's
        // configuration file.
        QCOMPARE(IniFile(desk.iniPath())
                     .read(QStringLiteral("frm_Adatbazis"), QStringLiteral("MysqlDump"), QString()),
                 program);
    }

    // The full dump restores through the client; its password (one with
    // quotes, a hash and a backslash) is on no process's command line while
    // it runs, and its option file is private and gone afterwards.
    void fullDumpRestoresAndHidesThePassword()
    {
        TestDatabase tdb;
        FillDemoData(tdb);
        // A random suffix keeps the user unique on a shared server; the password mixes a hash,
        // quotes, a backslash, a space and a semicolon.
        const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(10);
        const QString user = QStringLiteral("ovixdump_") + suffix;
        const QString password = QStringLiteral("pw#\"'\\ ;x") + suffix;
        QString out;
        QCOMPARE(TestServer::runClient(QString(),
                                       QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY %2;\n"
                                                      "GRANT ALL ON `%3`.* TO '%1'@'127.0.0.1';\n"
                                                      // Reading routines another account defined.
                                                      "GRANT SELECT ON mysql.proc TO '%1'@'127.0.0.1';\n")
                                           .arg(user, QuoteSql(password), tdb.name())
                                           .toUtf8(),
                                       &out),
                 0);
        // The scope guard drops the user when the test leaves, whether it passes or fails.
        const auto dropUser = qScopeGuard([&] {
            TestServer::runClient(QString(),
                                  QStringLiteral("DROP USER '%1'@'127.0.0.1';").arg(user).toUtf8());
        });
        // Enough rows that the dump is still running when the processes are looked at.
        ExecSql(QStringLiteral("CREATE TABLE nagy (id INT PRIMARY KEY, s VARCHAR(200))"),
                tdb.connect(kConnection));
        // 200000 rows of 200 characters, built from MariaDB's seq_1_to_200000 sequence table, keep
        // the dump running long enough for the callback to see it.
        ExecSql(QStringLiteral("INSERT INTO nagy SELECT seq, REPEAT('x', 200) FROM seq_1_to_200000"),
                tdb.connect(kConnection));
        ConnectionParams params = TestServer::params(tdb.name());
        params.user = user;
        params.password = password;

        const QStringList before = Checksums(tdb.name());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("teljes.sql"));
        int seen = 0;
        QStringList optionFiles;
        // The callback runs while the dump program is alive; seen above zero proves it caught the
        // program's own command line.
        RunFullDump(DumpProgramPath(QString()), params, file, [&] {
            for (const QString& line : CommandLines()) {
                QVERIFY2(!line.contains(password), qPrintable(line));
                if (line.contains(QStringLiteral("--result-file=") + file)) {
                    ++seen;
                    const QString option =
                        line.section(QStringLiteral("--defaults-extra-file="), 1).section(' ', 0, 0);
                    // Mask 0x0077 covers every group and other permission bit, so the option file
                    // must grant rights to its owner only.
                    QCOMPARE(QFile::permissions(option) & 0x0077, QFileDevice::Permissions());
                    optionFiles << option;
                }
            }
        });
        QVERIFY(seen > 0);
        for (const QString& option : std::as_const(optionFiles))
            QVERIFY2(!QFile::exists(option), qPrintable(option));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"teljes.sql"});

        ExecSql(QStringLiteral("DELETE FROM ugyfel"), tdb.connect(kConnection));
        QVERIFY(Checksums(tdb.name()) != before);
        // The client runs with no database selected, so the dump itself has to name the database
        // it restores into.
        QCOMPARE(TestServer::runClient(QString(), FileBytes(file), &out), 0);
        QCOMPARE(Checksums(tdb.name()), before);
    }

    // The full dump rebuilds a working venue on a server that lacks it: the
    // rows, every routine and trigger, and views that answer.
    void fullDumpRebuildsTheVenue()
    {
        TestDatabase tdb;
        FillDemoData(tdb);
        // Gives the routine and trigger counts as one text, "routines triggers", so they can be
        // compared with a single QCOMPARE after the restore.
        const QString objects = QStringLiteral(
            "SELECT CONCAT((SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = "
            "DATABASE()), "
            "' ', (SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()))");
        const QStringList before = Checksums(tdb.name());
        const QString counts = SqlStr(objects, QString(), tdb.connect(kConnection));
        // More than ten routines must exist first; otherwise a restore that drops them would go
        // unnoticed.
        QVERIFY2(counts.section(' ', 0, 0).toInt() > 10, qPrintable(counts));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("teljes.sql"));
        RunFullDump(DumpProgramPath(QString()), TestServer::params(tdb.name()), file, {});
        CloseConnection(kConnection);
        QString out;
        // The database is dropped, so the restore has to create it again from the dump.
        QCOMPARE(TestServer::runClient(QString(), "DROP DATABASE " + tdb.name().toUtf8() + ";", &out), 0);
        QCOMPARE(TestServer::runClient(QString(), FileBytes(file), &out), 0);

        const QSqlDatabase db = tdb.connect(kConnection);
        QCOMPARE(Checksums(tdb.name()), before);
        QCOMPARE(SqlStr(objects, QString(), db), counts);
        QSqlQuery views = OpenQuery(QStringLiteral("SELECT TABLE_NAME FROM information_schema.VIEWS WHERE "
                                                   "TABLE_SCHEMA = DATABASE()"),
                                    db);
        int viewCount = 0;
        while (views.next()) {
            ++viewCount;
            OpenQuery(QStringLiteral("SELECT * FROM `%1` LIMIT 1").arg(views.value(0).toString()), db);
        }
        // More than ten views must come back, and each one is selected from once.
        QVERIFY(viewCount > 10);
    }

    // Every backup is its owner's alone, and a link planted where a dump
    // used to build its file under a fixed name is left alone.
    void backupFilesArePrivate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("planted");
        // Kind chooses the dump to take. Planted names a symbolic link placed beside the dump and
        // pointing at an unrelated file; the exit and plain table rows plant none.
        QTest::newRow("exit dump") << "exit"
                                   << "rozorav-2026-03-04.sql" << QString();
        QTest::newRow("table dump") << "table"
                                    << "x.sql" << QString();
        QTest::newRow("zip") << "table"
                             << "x.zip"
                             << "x.zip.part";
        QTest::newRow("full dump") << "full"
                                   << "teljes.sql"
                                   << "teljes.sql.part";
    }

    void backupFilesArePrivate()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, planted);
        TestDatabase tdb;
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("masik.txt"));
        QFile other(victim);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("más fájl");
        other.close();
        if (!planted.isEmpty())
            QVERIFY(QFile::link(victim, dir.filePath(planted)));
        if (kind == QLatin1String("exit")) {
            SetTodayForTests(QDate(2026, 3, 4));
            tdb.connectMain();
            QVERIFY(TakeExitDump(AutoSaveInto(dir.path())));
        } else if (kind == QLatin1String("table")) {
            WriteTableDump(TestServer::params(tdb.name()), dir.filePath(name), {});
        } else {
            RunFullDump(DumpProgramPath(QString()), TestServer::params(tdb.name()), dir.filePath(name), {});
        }
        // The unrelated file must keep its bytes, and the dump must be real (over 100 bytes) with
        // no group or other permission bits.
        QCOMPARE(FileBytes(victim), QByteArray("más fájl"));
        const QFileInfo dump(dir.filePath(name));
        QVERIFY(dump.size() > 100);
        QCOMPARE(dump.permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    }

    // Zip entry names are marked UTF-8, so readers show accents right.
    void zipEntryNamesAreUtf8()
    {
        TestDatabase tdb;
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("mentés-ő.zip"));
        WriteTableDump(TestServer::params(tdb.name()), zip, {});
        QProcess python;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // PYTHONIOENCODING makes Python print UTF-8 whatever the locale, so the accented entry
        // name compares exactly.
        env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
        python.setProcessEnvironment(env);
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, zipfile\n"
                                     "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                     "    print(i.filename, i.flag_bits & 0x800)"),
                      zip});
        QVERIFY(python.waitForFinished());
        // Zip general-purpose flag bit 0x800 marks names as UTF-8 and prints as 2048; the entry
        // takes the archive's base name with ".sql".
        QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
                 QStringLiteral("mentés-ő.sql 2048"));
    }

    // A dump program that is missing, or one that fails, is reported in
    // Hungarian with the program's own message; no file is left.
    void fullDumpFailuresAreReported()
    {
        TestDatabase tdb;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("teljes.sql"));
        try {
            // A program path inside a folder that does not exist must raise OvixError with the
            // "not found" message.
            RunFullDump(dir.filePath(QStringLiteral("nincs/mysqldump")), TestServer::params(tdb.name()), file,
                        {});
            QFAIL("a missing dump program went unnoticed");
        } catch (const OvixError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("A mentőprogram nem található")),
                     qPrintable(e.message()));
        }
        ConnectionParams wrong = TestServer::params(tdb.name());
        wrong.password = QStringLiteral("rossz jelszó");
        try {
            RunFullDump(DumpProgramPath(QString()), wrong, file, {});
            QFAIL("a refused dump went unnoticed");
        } catch (const OvixError& e) {
            // A refused login is reported with the fixed prefix followed by the dump program's own
            // "Access denied" text.
            QVERIFY2(e.message().startsWith(QStringLiteral("A teljes mentés nem sikerült:\n")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("Access denied")), qPrintable(e.message()));
        }
        // Neither failure may leave the target file or a partial one behind.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void proposedNames()
    {
        // The proposed name is the database name followed by date and time, each field two digits:
        // 3:04:05 becomes 03-04-05. The exit dump path joins the folder and rozorav-date.sql.
        QCOMPARE(ProposedBackupName(QStringLiteral("uszoda"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("uszoda-2026-01-02-03-04-05"));
        QCOMPARE(ExitDumpPath(QStringLiteral("/m"), QDate(2026, 12, 31)),
                 QStringLiteral("/m/rozorav-2026-12-31.sql"));
    }
};

QTEST_MAIN(TestBackups)
#include "tst_backups.moc"
