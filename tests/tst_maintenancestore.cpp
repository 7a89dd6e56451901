/*
 * Tests, against a live database server, the storage side of the maintenance tool: building the
 * creation script, stripping comments from shipped scripts, writing a dump and reading it back,
 * and building and running upgrade scripts. All queries go through one named connection; the tests
 * open it through OpenConnection or TestDatabase::connect, Db() fetches it without opening it, and
 * cleanup closes it after each test. Rows, Schema and Data flatten query results,
 * information_schema contents and table rows into string lists, so two databases compare with one
 * QCOMPARE. Several tests build the same result two ways, through the tool's runner and through
 * the mariadb client or the project's shell script, and require equal output.
 */
#include "core/codec.h"
#include "core/errors.h"
#include "core/scriptrunner.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "creationscript.h"
#include "maintenancedump.h"
#include "sqlcomments.h"
#include "support/scripterrors.h"
#include "support/testdb.h"
#include "upgradescript.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kConnection = QStringLiteral("maintenancestore");

QSqlDatabase Db()
{
    // Passing false returns the connection as it is, without opening it.
    return QSqlDatabase::database(kConnection, false);
}

// Every row of a query as one text line.
QStringList Rows(const QString& query)
{
    QStringList rows;
    QSqlQuery q = OpenQuery(query, Db());
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("<NULL>") : q.value(i).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Compared keeps column positions in the comparison; Ignored replaces the position with a constant
// 0 in Schema and sorts by name in Data, for databases whose added columns sit at the end of a
// table.
enum class ColumnOrder { Compared, Ignored };

// What information_schema tells of a database, with its name taken out.
QStringList Schema(const QString& database, ColumnOrder order = ColumnOrder::Compared)
{
    const QString s = QuoteSql(database);
    QStringList all;
    all << Rows(QStringLiteral(
                    "SELECT TABLE_NAME, TABLE_TYPE, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
                    "WHERE TABLE_SCHEMA = %1 ORDER BY 1")
                    .arg(s));
    // ORDER BY 1, 3, 2: under Ignored the third field is the constant 0, so columns sort by table
    // and then by name instead of position.
    all << Rows(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, %2, COLUMN_TYPE, COLUMN_DEFAULT, "
                               "IS_NULLABLE, COLLATION_NAME, EXTRA FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = %1 ORDER BY 1, 3, 2")
                    .arg(s, order == ColumnOrder::Compared ? QStringLiteral("ORDINAL_POSITION")
                                                           : QStringLiteral("0")));
    all << Rows(QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE FROM "
                               "information_schema.STATISTICS WHERE TABLE_SCHEMA = %1 ORDER BY 1, 2, 3")
                    .arg(s));
    // The database name, as a string, is cut from every view definition so that views of two
    // differently named databases can compare equal.
    all << Rows(
        QStringLiteral("SELECT TABLE_NAME, REPLACE(VIEW_DEFINITION, %1, '') FROM information_schema.VIEWS "
                       "WHERE TABLE_SCHEMA = %1 ORDER BY 1")
            .arg(s));
    all << Rows(QStringLiteral("SELECT ROUTINE_NAME, ROUTINE_TYPE, DTD_IDENTIFIER, ROUTINE_DEFINITION, "
                               "IS_DETERMINISTIC, SQL_DATA_ACCESS FROM information_schema.ROUTINES "
                               "WHERE ROUTINE_SCHEMA = %1 ORDER BY 1")
                    .arg(s));
    all << Rows(QStringLiteral(
                    "SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, "
                    "ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = %1 ORDER BY 1")
                    .arg(s));
    return all;
}

// The rows of every table, without the columns that take the time of the insert.
QStringList Data(const QString& database, ColumnOrder order = ColumnOrder::Compared)
{
    QStringList data;
    const QStringList tables =
        Rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA "
                            "= %1 AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1")
                 .arg(QuoteSql(database)));
    for (const QString& table : tables) {
        // IFNULL keeps columns that have no default, since NULL NOT LIKE would drop them; ordering
        // by name under Ignored lets tables whose columns sit in different orders give the same
        // text.
        const QStringList columns = Rows(
            QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1 AND "
                           "TABLE_NAME = %2 AND IFNULL(COLUMN_DEFAULT, '') NOT LIKE 'current_timestamp%' "
                           "ORDER BY %3")
                .arg(QuoteSql(database), QuoteSql(table),
                     order == ColumnOrder::Compared ? QStringLiteral("ORDINAL_POSITION")
                                                    : QStringLiteral("COLUMN_NAME")));
        data << table;
        // Rows are sorted by every kept column, so the result does not depend on insert order.
        data << Rows(
            QStringLiteral("SELECT %1 FROM %2.%3 ORDER BY %1").arg(columns.join(','), database, table));
    }
    return data;
}

// Counts the value rows of each INSERT for one table in a dump split on CRLF: a DELETE FROM line
// turns inTable on only for that table, each INSERT INTO starts a new count and each line starting
// with '(' adds one to the last count. For 250 rows written as 49, four groups of 50 and 1 it
// gives {49, 50, 50, 50, 50, 1}.
QList<int> StatementSizes(const QString& text, const QString& table)
{
    QList<int> sizes;
    bool inTable = false;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("DELETE FROM ")))
            inTable = line == QStringLiteral("DELETE FROM `%1`;").arg(table);
        else if (inTable && line.startsWith(QLatin1String("INSERT INTO ")))
            sizes << 0;
        else if (inTable && line.startsWith(QLatin1Char('(')))
            ++sizes.last();
    }
    return sizes;
}

void DropDatabase(const QString& name)
{
    ExecSql(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name), Db());
}
} // namespace

class TestMaintenanceStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }
    // Closing the shared connection after each test lets the next one open it on its own database.
    void cleanup() { CloseConnection(kConnection); }

    // Walks the refusals: an empty name, a name carrying a statement, the table script missing
    // from the given directory, then the procedure script missing.
    void creationScriptRefusals()
    {
        QTemporaryDir dir;
        QCOMPARE(BuildCreationScript(QString(), QStringLiteral(OVIX_BIN_DIR)).error,
                 QStringLiteral("Adja meg az adatbázis nevét"));
        const CreationScript odd =
            BuildCreationScript(QStringLiteral("uj; DROP DATABASE x"), QStringLiteral(OVIX_BIN_DIR));
        QVERIFY(!odd.error.isEmpty());
        // A refused name leaves the editor as it is.
        QVERIFY(!odd.replacesEditor);

        const CreationScript none = BuildCreationScript(QStringLiteral("uj"), dir.path());
        QCOMPARE(none.error,
                 QStringLiteral("Adatbázis script nem található: ") + dir.path() + "/SQL/Ovix.sql");
        QVERIFY(!none.replacesEditor);

        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("SQL")));
        QVERIFY(QFile::copy(QStringLiteral(OVIX_BIN_DIR "/SQL/Ovix.sql"), dir.path() + "/SQL/Ovix.sql"));
        const CreationScript tablesOnly = BuildCreationScript(QStringLiteral("uj"), dir.path());
        QCOMPARE(tablesOnly.error,
                 QStringLiteral("Eljárások script nem található: ") + dir.path() + "/SQL/Ovix_proc.sql");
        // With only the table script present the error is still reported, but the lines replace
        // the editor, flagged as incomplete.
        QVERIFY(tablesOnly.replacesEditor);
        QVERIFY(!tablesOnly.complete);
        // Entries 5 to 10 switch to mysql, create the database in latin2 with Hungarian collation
        // and switch to it; with the five entries before them the header has 11 entries, and the
        // rest is the table script as shipped.
        QCOMPARE(tablesOnly.lines.mid(5, 6), (QStringList{"USE mysql;", "",
                                                          "CREATE DATABASE uj CHARACTER SET latin2 "
                                                          "COLLATE latin2_hungarian_ci;",
                                                          "", "USE uj;", ""}));
        QCOMPARE(tablesOnly.lines.size(), 11 + ReadShippedScript(dir.path() + "/SQL/Ovix.sql").size());
    }

    // The editor shows the shipped scripts without their comments; quoted
    // text and executable comments stay, code is never joined or cut.
    void scriptCommentsAreLeftOut_data()
    {
        // Each row gives script lines and what the editor should show; the shown lines must also
        // pass through unchanged.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("comment lines and a trailing comment")
            << QStringList{"-- Views of a venue.", "--", "SELECT 1; -- one", "", "", "SELECT 2;"}
            << QStringList{"SELECT 1;", "", "SELECT 2;"};
        // An inline block comment leaves the spaces on both its sides, hence "SELECT  3;"; a
        // comment spanning two lines drops both lines.
        QTest::newRow("hash and block comments")
            << QStringList{"# hash", "SELECT /* inline */ 3;", "/* two", "lines */", "SELECT 4;"}
            << QStringList{"SELECT  3;", "SELECT 4;"};
        // Quotes, doubled quotes and backticks protect "--" and "#"; only the trailing comment
        // goes.
        QTest::newRow("quoted text keeps its dashes")
            << QStringList{"SELECT '-- no', " /* no */ ", 'it''s -- #', `a--b`; -- yes"}
            << QStringList{"SELECT '-- no', " /* no */ ", 'it''s -- #', `a--b`;"};
        // The backslash escapes the quote, so the string runs past "-- b" and nothing is cut.
        QTest::newRow("escaped quote")
            << QStringList{"SELECT 'a\\' -- b', 5;"} << QStringList{"SELECT 'a\\' -- b', 5;"};
        QTest::newRow("arithmetic and executable comment")
            << QStringList{"SELECT 5--3, /*!50003 6 */ 7;"} << QStringList{"SELECT 5--3, /*!50003 6 */ 7;"};
        // Comments inside a procedure body go too, while the delimiter lines and END $$ stay.
        QTest::newRow("procedure body")
            << QStringList{"delimiter $$", "CREATE PROCEDURE p()", "BEGIN",      "  -- why",
                           "  SELECT 1;",  "END $$ -- done",       "delimiter ;"}
            << QStringList{"delimiter $$", "CREATE PROCEDURE p()", "BEGIN", "  SELECT 1;",
                           "END $$",       "delimiter ;"};
    }
    void scriptCommentsAreLeftOut()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, shown);
        QCOMPARE(StripSqlComments(lines), shown);
        // Stripping an already stripped script changes nothing.
        QCOMPARE(StripSqlComments(shown), shown);
    }

    // The shipped scripts reach the editor with no English comment left.
    void shippedScriptsWithoutComments()
    {
        for (const char* file : {"Ovix.sql", "Ovix_proc.sql"}) {
            const QString path = QStringLiteral(OVIX_BIN_DIR "/SQL/") + QLatin1String(file);
            // Each file must have "-- " comments on disk, so the loop below cannot pass on a file
            // that never had any.
            QVERIFY(ReadScriptFile(path).join(QLatin1Char('\n')).contains(QLatin1String("-- ")));
            for (const QString& line : ReadShippedScript(path))
                QVERIFY2(!line.contains(QLatin1String("-- ")) &&
                             !line.trimmed().startsWith(QLatin1String("--")),
                         qPrintable(line));
        }
    }

    // The script runs the statements the project's own creation script
    // assembles (which keeps the files' comments).
    void creationScriptMatchesTheShellAssembly()
    {
        const CreationScript script =
            BuildCreationScript(QStringLiteral("uj_hely"), QStringLiteral(OVIX_BIN_DIR));
        QVERIFY(script.complete);
        QVERIFY(script.error.isEmpty());
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The test reads the shell script's standard output as the SQL it assembled.
        env.insert(QStringLiteral("OVIX_PRINT_ONLY"), QStringLiteral("1"));
        proc.setProcessEnvironment(env);
        proc.start(QStringLiteral(OVIX_SOURCE_DIR "/scripts/create-database.sh"),
                   {QStringLiteral("uj_hely"), QStringLiteral(OVIX_BIN_DIR "/SQL")});
        // No timeout, so a slow server cannot cut the assembly short.
        QVERIFY(proc.waitForFinished(-1));
        // The code lines, without comments and the blank lines between them.
        const auto code = [](const QStringList& lines) {
            QStringList kept = StripSqlComments(lines);
            kept.removeAll(QString());
            return kept;
        };
        QCOMPARE(code(script.lines), code(QString::fromUtf8(proc.readAllStandardOutput()).split('\n')));
    }

    // The database the runner creates equals the one the mariadb client
    // creates from the same script, object by object and row by row.
    void runnerCreatesWhatTheClientCreates()
    {
        // The process id in the names keeps runs that share one server apart.
        const QString ours = QStringLiteral("ovix_upd_runner_%1").arg(QCoreApplication::applicationPid());
        const QString theirs = QStringLiteral("ovix_upd_client_%1").arg(QCoreApplication::applicationPid());
        // Connected to the mysql database, since neither target database exists yet.
        OpenConnection(TestServer::params(QStringLiteral("mysql")), kConnection);
        // Leftovers from an earlier failed run are dropped first.
        DropDatabase(ours);
        DropDatabase(theirs);
        ScriptErrors rec;
        RunScript(BuildCreationScript(ours, QStringLiteral(OVIX_BIN_DIR)).lines, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        // The script's own USE leaves the runner's connection in the new database.
        QCOMPARE(SqlStr(QStringLiteral("SELECT DATABASE()"), QString(), Db()), ours);
        QString out;
        const QByteArray script =
            BuildCreationScript(theirs, QStringLiteral(OVIX_BIN_DIR)).lines.join(QLatin1Char('\n')).toUtf8();
        // The client gets the same script as one UTF-8 text, with comments kept.
        QCOMPARE(TestServer::runClient(QString(), script, &out, {QStringLiteral("--comments")}), 0);

        const QStringList a = Schema(ours), b = Schema(theirs);
        // Over 100 schema rows guards against both sides being empty and so equal.
        QVERIFY(a.size() > 100);
        QCOMPARE(a, b);
        QCOMPARE(Data(ours), Data(theirs));
        QCOMPARE(SqlStr(QStringLiteral("SELECT verzio FROM %1.verzio").arg(ours), QString(), Db()),
                 QStringLiteral("23.0.0.67"));
        DropDatabase(ours);
        DropDatabase(theirs);
    }

    void dumpFileNameKeepsTheBoxsCase()
    {
        // The name is used as given and the date appended as yyyyMMdd with zero padding, as in
        // 20240305.
        QCOMPARE(ProposedDumpName(QStringLiteral("Abc"), QDate(2024, 3, 5)),
                 QStringLiteral("Abc20240305.sql"));
        QCOMPARE(ProposedDumpName(QStringLiteral("x"), QDate(2024, 1, 31)), QStringLiteral("x20240131.sql"));
    }

    void dumpGroupsAndValues()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        const QSqlDatabase c = db.connect(kConnection);
        ExecSql(QStringLiteral("CREATE TABLE szamok (szamok INT PRIMARY KEY, Szoveg VARCHAR(20))"), c);
        // The sequence table gives 250 rows, enough for several INSERT groups.
        ExecSql(QStringLiteral("INSERT INTO szamok SELECT seq, CONCAT('s', seq) FROM seq_1_to_250"), c);
        // A table with no rows, to see what the dump writes for it.
        ExecSql(QStringLiteral("CREATE TABLE ures (ures INT)"), c);
        ExecSql(QStringLiteral("CREATE TABLE vegyes (v INT, s VARCHAR(30), nap DATE, ido DATETIME, d DOUBLE, "
                               "ora TIME)"),
                c);
        // Values with a doubled quote, a backslash, NULLs, ';' and CR LF, plus date, time and
        // floating values.
        ExecSql(QStringLiteral(
                    "INSERT INTO vegyes VALUES (1, 'O''Brien\\\\x', '2024-01-31', '2024-01-31 13:45:10', "
                    "12.5, '08:30:00'), (2, NULL, NULL, NULL, NULL, NULL), (3, 'Győr;\\r\\n', NULL, NULL, "
                    "-0.25, NULL)"),
                c);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.sql"));
        QList<QPair<int, int>> progress;
        WriteMaintenanceDump(c, path, [&](int index, int count) { progress << qMakePair(index, count); });
        // One call per table as index of count, (0, 3) to (2, 3), and then a final (0, 3).
        QCOMPARE(progress, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {0, 3}}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(!bytes.contains("\r\n\r\n"));
        // The file ends with CRLF, has no blank line and every line break is CRLF.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        // A text holding ";" is a hex literal, which no splitter can cut.
        QVERIFY(bytes.contains("_latin2 X'" + ToLatin2(QStringLiteral("Győr;\r\n")).toHex() + "'"));
        const QString text = FromLatin2(bytes);
        // 250 rows split as 49 in the first INSERT, then 50 each and 1 left over: 49 + 4 × 50 + 1
        // = 250.
        QCOMPARE(StatementSizes(text, QStringLiteral("szamok")), (QList<int>{49, 50, 50, 50, 50, 1}));
        // Column names come out lower case, `szoveg` for the Szoveg column.
        QVERIFY(
            text.contains(QLatin1String("INSERT INTO `szamok` (`szamok`,`szoveg`) VALUES\r\n(1,'s1'),\r\n")));
        // The empty table gets its DELETE but no INSERT; what follows is another DELETE or a SET.
        QVERIFY(
            text.contains(QRegularExpression(QStringLiteral("DELETE FROM `ures`;\r\n(DELETE FROM |SET )"))));
        // A quote is doubled, a backslash stays doubled and NULL is written as lowercase null.
        QVERIFY2(text.contains(QLatin1String(
                     "INSERT INTO `vegyes` (`v`,`s`,`nap`,`ido`,`d`,`ora`) VALUES\r\n"
                     "(1,'O''Brien\\\\x','2024-01-31','2024-01-31 13:45:10',12.5,'08:30:00'),\r\n"
                     "(2,null,null,null,null,null),\r\n")),
                 qPrintable(text));
    }

    // The dump, fed to the mariadb client, gives back every table exactly.
    void dumpRestoresThroughTheClient()
    {
        // Default content, so the venue tables such as ugyfel and beallit exist.
        TestDatabase db;
        const QSqlDatabase c = db.connect(kConnection);
        ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel_nev, kartya, megjegyzes) VALUES "
                               "('Árvíztűrő tükörfúrógép', '12345670', 'két\\nsor; és \\'idézet\\''), "
                               "('O''Brien\\\\x', '12345688', NULL)"),
                c);
        const QStringList before = TableChecksums(Db());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mentes.sql"));
        WriteMaintenanceDump(c, path, {});
        ExecSql(QStringLiteral("DELETE FROM ugyfel"), c);
        ExecSql(QStringLiteral("UPDATE beallit SET kasszaugyfel = 99"), c);
        // Both changes are checked to show, so the restore has something to undo.
        QVERIFY(TableChecksums(Db()) != before);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString out;
        QCOMPARE(TestServer::runClient(db.name(), file.readAll(), &out), 0);
        QCOMPARE(TableChecksums(Db()), before);
    }

    // The dump read back through the tool's own runner gives back every
    // table byte for byte: every Latin-2 letter, ";", "¤", quotes,
    // backslashes and line breaks.
    void dumpRoundTripsThroughTheRunner()
    {
        TestDatabase db;
        const QSqlDatabase c = db.connect(kConnection);
        // Every byte from 0xA0 to 0xFF, the upper half of Latin-2.
        QByteArray latin2;
        for (int code = 0xA0; code <= 0xFF; ++code)
            latin2 += static_cast<char>(code);
        const QStringList texts{QStringLiteral("ő ű Ś ź ; ' \\ \r\n"),
                                FromLatin2(latin2),
                                QStringLiteral("a;b;\r\nDELETE FROM ugyfel;"),
                                QStringLiteral("¤ x ¤"),
                                QStringLiteral("\\';--"),
                                QStringLiteral("sor végén ;")};
        QSqlQuery insert(c);
        insert.prepare(
            QStringLiteral("INSERT INTO ugyfel (kartya, ugyfel_nev, megjegyzes) VALUES (?, ?, ?)"));
        for (int i = 0; i < texts.size(); ++i) {
            insert.addBindValue(QStringLiteral("K%1").arg(i));
            // ugyfel_nev gets at most the first 50 characters and megjegyzes the whole text.
            insert.addBindValue(texts[i].left(50));
            insert.addBindValue(texts[i]);
            QVERIFY(insert.exec());
        }
        const QStringList before = TableChecksums(Db());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mentes.sql"));
        WriteMaintenanceDump(c, path, {});
        ExecSql(QStringLiteral("UPDATE ugyfel SET megjegyzes = 'más'"), c);
        QVERIFY(TableChecksums(Db()) != before);

        ScriptErrors rec;
        // The runner must not split a statement at a ';', a line break or a DELETE inside the
        // texts.
        RunScript(ReadScriptFile(path), kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        QCOMPARE(TableChecksums(Db()), before);
    }

    void upToDateDatabaseGetsProceduresAndVersionOnly()
    {
        TestDatabase db;
        QStringList lines;
        QList<int> progress;
        BuildUpgradeScript(db.connect(kConnection), QStringLiteral(OVIX_BIN_DIR), lines,
                           [&](int done) { progress << done; });
        // An up-to-date database gets the shipped procedure script and one version update, nothing
        // else.
        QCOMPARE(lines, ReadShippedScript(QStringLiteral(OVIX_BIN_DIR "/SQL/Ovix_proc.sql"))
                            << QStringLiteral("UPDATE verzio SET verzio='23.0.0.67';"));
        // The callback is called 18 times and ends at 18.
        QCOMPARE(progress.size(), 18);
        QCOMPARE(progress.last(), 18);
    }

    // A missing note table is created and then changed like an old one; the
    // settings table gets only what it lacks.
    void olderDatabaseIsBroughtUpToDate()
    {
        TestDatabase db;
        const QSqlDatabase c = db.connect(kConnection);
        ExecSql(QStringLiteral("DROP TABLE ugyfel_megjegyzes"), c);
        ExecSql(QStringLiteral("ALTER TABLE beallit DROP COLUMN verzioelfogadva, DROP COLUMN hirelfogadva"),
                c);
        ExecSql(QStringLiteral("UPDATE verzio SET verzio = '10.3.0.450'"), c);
        ExecSql(QStringLiteral("INSERT INTO verzio (verzio) VALUES ('11.0.0.1')"), c);
        QCOMPARE(DatabaseVersion(c), QStringLiteral("10.3.0.450"));
        QStringList lines;
        BuildUpgradeScript(c, QStringLiteral(OVIX_BIN_DIR), lines, {});
        const QStringList proc = ReadShippedScript(QStringLiteral(OVIX_BIN_DIR "/SQL/Ovix_proc.sql"));
        // The upgrade lines are the table groups, then the procedure script, then one version
        // line; dropping proc.size() + 1 from the end leaves the groups.
        const QStringList groups = lines.mid(0, lines.size() - proc.size() - 1);
        QCOMPARE(
            groups,
            (QStringList{"CREATE TABLE ugyfel_megjegyzes (", " ugyfel_megjegyzes INT AUTO_INCREMENT,",
                         " ugyfel INT,", " megjegyzes VARCHAR(50),",
                         " rogzitve TIMESTAMP DEFAULT CURRENT_TIMESTAMP,", " PRIMARY KEY(ugyfel_megjegyzes),",
                         " INDEX idx_ugyfel (ugyfel)", ");", "", "ALTER TABLE beallit",
                         " ADD verzioelfogadva VARCHAR(25),", " ADD hirelfogadva INT DEFAULT -1;", "",
                         "ALTER TABLE ugyfel_megjegyzes", " CHANGE COLUMN megjegyzes rovid VARCHAR(75),",
                         " ADD datum DATE,", " ADD felhasznalo VARCHAR(15),", " ADD megjegyzes TEXT;", ""}));

        ScriptErrors rec;
        RunScript(lines, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        // A version row exists, so EnsureVersionRow adds none and returns false.
        QCOMPARE(EnsureVersionRow(Db()), false);
        // The version update reaches both rows.
        QCOMPARE(Rows(QStringLiteral("SELECT verzio FROM verzio")), (QStringList{"23.0.0.67", "23.0.0.67"}));
        // The renamed column keeps the old column's place and the added ones come after rogzitve.
        QCOMPARE(
            Rows(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                "DATABASE() AND TABLE_NAME = 'ugyfel_megjegyzes' ORDER BY ORDINAL_POSITION")),
            (QStringList{"ugyfel_megjegyzes", "ugyfel", "rovid", "rogzitve", "datum", "felhasznalo",
                         "megjegyzes"}));
        lines.clear();
        BuildUpgradeScript(Db(), QStringLiteral(OVIX_BIN_DIR), lines, {});
        // Upgrading again leaves only the procedures and the version line.
        QCOMPARE(lines.size(), proc.size() + 1);
    }

    // A database as old as the upgrade reaches back ends with the columns
    // (type, collation, default), indexes, views, routines, triggers and
    // rows of a new one, and a second upgrade changes nothing. Added columns
    // come after the old ones, so their order is left out of the comparison.
    void oldestDatabaseBecomesANewOne()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        QFile oldest(QStringLiteral(OVIX_SOURCE_DIR "/tests/support/oldest-venue.sql"));
        QVERIFY(oldest.open(QIODevice::ReadOnly));
        QString out;
        // The oldest venue is loaded through the mariadb client into an empty database.
        QCOMPARE(TestServer::runClient(db.name(), oldest.readAll(), &out), 0);
        const QSqlDatabase c = db.connect(kConnection);

        QStringList lines;
        BuildUpgradeScript(c, QStringLiteral(OVIX_BIN_DIR), lines, {});
        ScriptErrors rec;
        RunScript(lines, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        QCOMPARE(EnsureVersionRow(Db()), false);
        const QString fresh = QStringLiteral("ovix_upd_new_%1").arg(QCoreApplication::applicationPid());
        DropDatabase(fresh);
        // The same recorder is reused; its list is still empty from the upgrade.
        RunScript(BuildCreationScript(fresh, QStringLiteral(OVIX_BIN_DIR)).lines, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        const QStringList upgraded = Schema(db.name(), ColumnOrder::Ignored);
        QCOMPARE(upgraded, Schema(fresh, ColumnOrder::Ignored));
        QCOMPARE(Data(db.name(), ColumnOrder::Ignored), Data(fresh, ColumnOrder::Ignored));
        DropDatabase(fresh);

        // Reopened on the upgraded database, since the creation script's USE left the connection
        // in the fresh one.
        OpenConnection(TestServer::params(db.name()), kConnection);
        // Same database before and after, so column positions are compared here.
        const QStringList rows = Data(db.name());
        lines.clear();
        BuildUpgradeScript(Db(), QStringLiteral(OVIX_BIN_DIR), lines, {});
        RunScript(lines, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        QCOMPARE(Schema(db.name(), ColumnOrder::Ignored), upgraded);
        QCOMPARE(Data(db.name()), rows);
    }

    // Rows the upgrade keeps but the desk cannot work with are named in the
    // error list by step 1; repeated cards keep their guests, and the card
    // index comes once they are renumbered.
    void upgradeListsWhatTheDeskCannotUse()
    {
        TestDatabase db;
        const QSqlDatabase c = db.connect(kConnection);
        // Gives sale type S and cash type E values other than 1, makes the card index non-unique
        // and adds cards repeated twice, once only by letter case.
        for (const QString& statement :
             {"UPDATE prntip SET kellkassza = 'N', szorzo = 0 WHERE prntip = 'S'",
              "UPDATE kasszatip SET kasszatip_nev = 'Egyéb kiadás', szorzo = -1 WHERE kasszatip = 'E'",
              "ALTER TABLE ugyfel DROP INDEX idx_kartya, ADD INDEX idx_kartya (kartya)",
              "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, '11112222', 'Első'), "
              "(3, '11112222', 'Második'), (4, 'ab1', 'Kis'), (5, 'AB1', 'Nagy'), (6, '33334444', 'Egyedi')"})
            ExecSql(statement, c);
        // Four findings: the two type rows and two repeated cards; ab1 and AB1 count as one card.
        QCOMPARE(
            UpgradeFindings(c),
            (QStringList{"Mozgás típus 'S' (Eladás): kellkassza = 'N', szorzo = 0. A program az eladást és "
                         "a sztornót kellkassza = 'I', szorzo = 1 értékkel könyveli a kasszába.",
                         "Kassza típus 'E' (Egyéb kiadás): szorzo = -1. A program ezzel a kóddal az "
                         "eladások és sztornók tételeit könyveli, szorzo = 1 értéket vár.",
                         "Ismétlődő kártyaszám: 11112222 (ügyfél: 2, 3). A kártyaszám egyedi indexe csak "
                         "ezek rendezése után jön létre.",
                         "Ismétlődő kártyaszám: ab1 (ügyfél: 4, 5). A kártyaszám egyedi indexe csak ezek "
                         "rendezése után jön létre."}));

        QStringList lines;
        BuildUpgradeScript(c, QStringLiteral(OVIX_BIN_DIR), lines, {});
        ScriptErrors rec;
        RunScript(lines, kConnection, rec);
        // Only one statement fails, the unique card index hitting a duplicate; the rest of the
        // script still runs.
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY2(rec.errors.first().contains(QLatin1String("Duplicate entry")),
                 qPrintable(rec.errors.first()));
        const QString uniqueCard = QStringLiteral(
            "SELECT GROUP_CONCAT(NON_UNIQUE) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
            "DATABASE() AND TABLE_NAME = 'ugyfel' AND INDEX_NAME = 'idx_kartya'");
        // NON_UNIQUE 1: the card index stays non-unique.
        QCOMPARE(SqlStr(uniqueCard, QString(), Db()), QStringLiteral("1"));
        // No guest is dropped to make the cards unique.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel"), 0, Db()), 6);
        QCOMPARE(Rows(QStringLiteral("SELECT prntip, kellkassza, szorzo FROM prntip WHERE prntip = 'S'")),
                 QStringList{"S|N|0"});

        // Guests 3 and 5 get new card numbers, such as 99990003 for guest 3.
        ExecSql(QStringLiteral("UPDATE ugyfel SET kartya = CONCAT('9999000', ugyfel) WHERE ugyfel IN (3, 5)"),
                Db());
        // Only the two type findings remain.
        QCOMPARE(UpgradeFindings(Db()).size(), 2);
        rec.errors.clear();
        RunScript(lines, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        // Rerunning the same lines now makes the card index unique.
        QCOMPARE(SqlStr(uniqueCard, QString(), Db()), QStringLiteral("0"));
    }

    // Passes of a database whose passes did not keep their kind take it from
    // the product of their sale once; a later product edit changes nothing.
    void upgradeFillsThePassKindFromTheSale()
    {
        TestDatabase db;
        const QSqlDatabase c = db.connect(kConnection);
        // Two products with pass kinds 2 and 0, one sale of each, the kind column dropped from the
        // passes, and three passes: two tied to those sales and one with no sale.
        for (const QString& statement :
             {"INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db) VALUES "
              "(1, 'Havi', 'I', 2, 1, NULL), (2, 'Tíz alkalom', 'I', 0, 1, 10)",
              "INSERT INTO mozgas (mozgas, prntip, ugyfel, termek) VALUES (10, 'S', 1, 1), (11, 'S', 1, 2)",
              "ALTER TABLE ugyfel_jegy DROP berlettip",
              "INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, db, mozgas) VALUES (1, 1, 1, 0, 10), "
              "(2, 1, 1, 10, 11), (3, 1, 1, 5, NULL)"})
            ExecSql(statement, c);
        QStringList lines;
        BuildUpgradeScript(c, QStringLiteral(OVIX_BIN_DIR), lines, {});
        ScriptErrors rec;
        RunScript(lines, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        const QString kinds = QStringLiteral("SELECT ugyfel_jegy, berlettip FROM ugyfel_jegy ORDER BY 1");
        // Pass 1 takes 2 from product 1 through sale 10, pass 2 takes 0 from product 2, and pass
        // 3, with no sale, ends at 0.
        QCOMPARE(Rows(kinds), (QStringList{"1|2", "2|0", "3|0"}));
        ExecSql(QStringLiteral("UPDATE termek SET berlettip = 3 WHERE termek = 1"), Db());
        RunScript(lines, kConnection, rec);
        // Running the upgrade again after the product edit keeps the kinds already filled.
        QCOMPARE(Rows(kinds), (QStringList{"1|2", "2|0", "3|0"}));
    }

    void emptyVersionTableGetsTheRelease()
    {
        TestDatabase db;
        const QSqlDatabase c = db.connect(kConnection);
        ExecSql(QStringLiteral("DELETE FROM verzio"), c);
        // With no row, the version reads as an empty string.
        QCOMPARE(DatabaseVersion(c), QString());
        // EnsureVersionRow returns true here, and the row it leaves holds the release.
        QVERIFY(EnsureVersionRow(c));
        QCOMPARE(Rows(QStringLiteral("SELECT verzio FROM verzio")), QStringList{"23.0.0.67"});
    }
};

QTEST_GUILESS_MAIN(TestMaintenanceStore)
#include "tst_maintenancestore.moc"
