/*
 * Tests the table dump. TableInsertSql and DumpTablesToFile must write Latin-2 SQL that truncates
 * and refills each table with INSERT IGNORE statements, framed by SET NAMES and the
 * @ovix_visszatoltes flag, with CRLF line ends in the file. Round-trip tests load the dump into a
 * second database with TestServer::runClient, then compare rows, binary values or checksums. Other
 * tests fix the behaviour on a one-connection account, after USE, under concurrent bookings, and
 * on failure, where the earlier file at the path must stay byte for byte.
 */
#include "core/codec.h"
#include "core/connection.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/tabledump.h"
#include "support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {
// One column per common type plus a CHAR with a default, created alike in the source and the
// target of the client round trip.
const QString kTable = QStringLiteral(
    "CREATE TABLE vegyes (vegyes INT AUTO_INCREMENT PRIMARY KEY, szoveg VARCHAR(100), hosszu TEXT, "
    "szam DOUBLE, nap DATE, ido DATETIME, ora TIME, jel CHAR(1) DEFAULT 'N');");

// Creates szamok and, for rows > 0, fills keys 1..rows with 's' + key from a MariaDB sequence
// table; 0 leaves it empty.
void FillNumbers(int rows)
{
    ExecSql(QStringLiteral("CREATE TABLE szamok (szamok INT PRIMARY KEY, szoveg VARCHAR(20));"));
    if (rows > 0)
        ExecSql(
            QStringLiteral("INSERT INTO szamok SELECT seq, CONCAT('s', seq) FROM seq_1_to_%1;").arg(rows));
}

// Counts rows per statement: each INSERT head line starts a new count and each line starting with
// '(' adds one, e.g. a 2-row table gives {2}. The split on '\n' suits TableInsertSql's LF text.
QList<int> StatementSizes(const QString& text)
{
    QList<int> sizes;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("INSERT IGNORE INTO ")))
            sizes << 0;
        else if (line.startsWith(QLatin1Char('(')))
            ++sizes.last();
    }
    return sizes;
}

// Returns an empty array when the file cannot be opened, so a missing file fails any comparison
// with kEarlierDump.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dump an earlier run left at a path, which a failed dump must keep.
const QByteArray kEarlierDump("korábbi mentés");

// True only when the whole marker was written.
bool PlantEarlierDump(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(kEarlierDump) == kEarlierDump.size();
}

// Data rows that run a test once with each dump style.
void AddStyles()
{
    QTest::addColumn<bool>("maintenance");
    QTest::newRow("desk") << false;
    QTest::newRow("maintenance") << true;
}

DumpStyle Style(bool maintenance)
{
    return maintenance ? MaintenanceDumpStyle() : DeskDumpStyle();
}

// Every row as strings in first-column order, with NULL shown as <NULL> so it differs from an
// empty string.
QList<QStringList> Rows(QSqlDatabase db, const QString& table)
{
    QList<QStringList> rows;
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT * FROM %1 ORDER BY 1;").arg(table), db);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("<NULL>") : q.value(i).toString());
        rows << row;
    }
    return rows;
}
} // namespace

class TestTableDump : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    void statementGrouping_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("sizes");
        // 250 rows split into 99 + 100 + 51, and 100 rows need a second statement for the last
        // row.
        QTest::newRow("250") << 250 << QList<int>{99, 100, 51};
        QTest::newRow("99") << 99 << QList<int>{99};
        QTest::newRow("100") << 100 << QList<int>{99, 1};
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("empty") << 0 << QList<int>{};
    }
    void statementGrouping()
    {
        QFETCH(int, rows);
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        FillNumbers(rows);
        const QString text = TableInsertSql(db, QStringLiteral("szamok"));
        // QTEST compares directly against the 'sizes' data column.
        QTEST(StatementSizes(text), "sizes");
        if (rows == 0) {
            // No rows gives no text at all, not an empty INSERT.
            QVERIFY(text.isEmpty());
            return;
        }
        QVERIFY(text.startsWith(
            QLatin1String("INSERT IGNORE INTO `szamok` (`szamok`,`szoveg`) VALUES\n(1,'s1')")));
        // The last statement ends with its last row and ';', e.g. (250,'s250');.
        QVERIFY(text.endsWith(QStringLiteral("(%1,'s%1');").arg(rows)));
        // Every statement but the last ends with ";" right before the next head.
        QCOMPARE(text.count(QLatin1Char(';')), StatementSizes(text).size());
    }

    void fileLayout()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        FillNumbers(2);
        // The empty table gets only its TRUNCATE, and the view gets nothing.
        ExecSql(QStringLiteral("CREATE TABLE ures (ures INT PRIMARY KEY);"));
        ExecSql(QStringLiteral("CREATE VIEW vw_szamok AS SELECT * FROM szamok;"));
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/m.sql");
        QList<QPair<int, int>> progress;
        DumpTablesToFile(
            db, [&](int i, int n) { progress << qMakePair(i, n); }, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file uses CRLF while TableInsertSql's text uses LF; the empty table's TRUNCATE is
        // followed by an empty line.
        QCOMPARE(f.readAll(), QByteArray("/*!40101 SET NAMES latin2 */;\r\n"
                                         "SET @ovix_visszatoltes = 1;\r\n"
                                         "TRUNCATE `szamok`;\r\n"
                                         "INSERT IGNORE INTO `szamok` (`szamok`,`szoveg`) VALUES\r\n"
                                         "(1,'s1'),\r\n"
                                         "(2,'s2');\r\n"
                                         "TRUNCATE `ures`;\r\n"
                                         "\r\n"
                                         "SET @ovix_visszatoltes = NULL;\r\n"));
        // Progress reports (index, count) of the two tables: 0, then 1, then (0, 2) once more.
        QCOMPARE(progress, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {0, 2}}));
    }

    void restoredByTheClientGivesBackTheSameRows()
    {
        TestDatabase source(TestDatabase::Content::Empty);
        QSqlDatabase db = source.connectMain();
        ExecSql(kTable);
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "INSERT INTO vegyes (szoveg, hosszu, szam, nap, ido, ora, jel) VALUES (?,?,?,?,?,?,?)"));
        // Texts with a quote plus backslash, mixed line ends, accents beside comment and separator
        // characters, literal backslash sequences, a null and an empty string. Each row binds one
        // text forward and one backward, so every kind sits in both columns.
        const QStringList texts{QStringLiteral("O'Brien\\x"),
                                QStringLiteral("sor1\r\nsor2\nsor3\r"),
                                QStringLiteral("Árvíztűrő tükörfúrógép \"idéz\" ; -- /* */"),
                                QStringLiteral("\\r\\n"),
                                QString(),
                                QStringLiteral("")};
        for (int i = 0; i < texts.size(); ++i) {
            insert.addBindValue(texts[i]);
            insert.addBindValue(texts[texts.size() - 1 - i]);
            // Row 4 has a NULL number and date; the other rows vary by index.
            insert.addBindValue(i == 4 ? QVariant() : QVariant(1234.5 * i - 0.25));
            insert.addBindValue(i == 4 ? QVariant() : QVariant(QDate(2024, 1, 31).addDays(i)));
            insert.addBindValue(QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10)));
            // A negative TIME value.
            insert.addBindValue(QStringLiteral("-01:02:03"));
            insert.addBindValue(QStringLiteral("I"));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        const QList<QStringList> before = Rows(db, QStringLiteral("vegyes"));

        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/m.sql");
        DumpTablesToFile(db, {}, path);

        TestDatabase target(TestDatabase::Content::Empty);
        QSqlDatabase tdbc = target.connect(QStringLiteral("target"));
        ExecSql(kTable, tdbc);
        // A row the restore must remove, showing that the dump truncates before inserting.
        ExecSql(QStringLiteral("INSERT INTO vegyes (szoveg) VALUES ('eldobandó');"), tdbc);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString out;
        // Exit code 0 from the client means every statement loaded.
        QCOMPARE(TestServer::runClient(target.name(), f.readAll(), &out), 0);
        QCOMPARE(Rows(tdbc, QStringLiteral("vegyes")), before);
    }

    // Numbers and dates travel in the server's binary form and are written
    // by the dump itself: every column type, at its edges, must read back as
    // exactly the value dumped (compared by the server, not as text), and
    // must be written as the server writes it.
    void everyColumnTypeComesBackExactly_data()
    {
        // Each row gives a column type, the SQL expressions to insert, and a fragment the decoded
        // dump must contain, written as the server writes the value.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("written");
        // Doubles are expected in their shortest round-trip digits, e.g. 1E0/7 as
        // 0.14285714285714285 and 0.1E0 + 0.2E0 as 0.30000000000000004, with 1e15 and -1e-20 kept
        // in exponent form.
        QTest::newRow("double") << "DOUBLE"
                                << QStringList{"1E0/7",
                                               "-0.25",
                                               "1e-5",
                                               "0.0001",
                                               "1e15",
                                               "123456789012345.6",
                                               "1.7976931348623157e308",
                                               "-2.2250738585072014e-308",
                                               "0",
                                               "1000000",
                                               "0.1E0 + 0.2E0",
                                               "-1e-20"}
                                << "(1,0.14285714285714285),\r\n(2,-0.25),\r\n(3,0.00001),\r\n(4,0.0001),\r\n"
                                   "(5,1e15),\r\n(6,123456789012345.6),\r\n(7,1.7976931348623157e308),\r\n"
                                   "(8,-2.2250738585072014e-308),\r\n(9,0),\r\n(10,1000000),\r\n"
                                   "(11,0.30000000000000004),\r\n(12,-1e-20)";
        // FLOAT is written from its single-precision value, so 1/3 gives 0.33333334.
        QTest::newRow("float") << "FLOAT" << QStringList{"1E0/3", "-1e-30", "3.4e38", "16777217", "0.1"}
                               << "(1,0.33333334)";
        QTest::newRow("decimal") << "DECIMAL(20,6)"
                                 << QStringList{"-99999999999999.999999", "0.000001", "12.5"} << "12.500000";
        QTest::newRow("integers") << "BIGINT"
                                  << QStringList{"-9223372036854775808", "9223372036854775807", "0"}
                                  << "-9223372036854775808";
        QTest::newRow("unsigned") << "BIGINT UNSIGNED" << QStringList{"18446744073709551615", "0"}
                                  << "18446744073709551615";
        QTest::newRow("tiny") << "TINYINT" << QStringList{"-128", "127"} << "-128";
        QTest::newRow("tiny unsigned") << "TINYINT UNSIGNED" << QStringList{"255"} << "255";
        QTest::newRow("small") << "SMALLINT" << QStringList{"-32768", "32767"} << "-32768";
        QTest::newRow("medium") << "MEDIUMINT UNSIGNED" << QStringList{"16777215"} << "16777215";
        QTest::newRow("int") << "INT" << QStringList{"-2147483648", "2147483647"} << "-2147483648";
        QTest::newRow("year") << "YEAR" << QStringList{"1901", "2155"} << "1901";
        QTest::newRow("date") << "DATE" << QStringList{"'0000-00-00'", "'1000-01-01'", "'9999-12-31'"}
                              << "'0000-00-00'";
        QTest::newRow("datetime") << "DATETIME"
                                  << QStringList{"'0000-00-00 00:00:00'", "'2024-02-29 23:59:59'"}
                                  << "'2024-02-29 23:59:59'";
        QTest::newRow("datetime(6)") << "DATETIME(6)" << QStringList{"'2024-02-29 23:59:59.000001'"}
                                     << "'2024-02-29 23:59:59.000001'";
        // DATETIME(2) keeps two fraction digits, so .5 is written as .50.
        QTest::newRow("datetime(2)") << "DATETIME(2)" << QStringList{"'2024-02-29 23:59:59.5'"}
                                     << "'2024-02-29 23:59:59.50'";
        QTest::newRow("timestamp") << "TIMESTAMP NULL" << QStringList{"'2038-01-19 03:14:07'", "NULL"}
                                   << "'2038-01-19 03:14:07'";
        QTest::newRow("time") << "TIME(3)"
                              << QStringList{"'-838:59:59'", "'838:59:59'", "'-00:00:01.5'", "'100:00:00'"}
                              << "'-838:59:59.000'";
        QTest::newRow("long text") << "MEDIUMTEXT"
                                   << QStringList{"REPEAT('árvíztűrő ', 30000)", "''", "'rövid'",
                                                  "REPEAT('x', 300)"}
                                   << "'rövid'";
        // Binary data is written as 0x hex.
        QTest::newRow("blob") << "BLOB" << QStringList{"UNHEX('00FF27005C')", "REPEAT(UNHEX('00'), 1000)"}
                              << "0x00ff27005c";
        // b'1010101010' is 682, written as two bytes, 0x02aa.
        QTest::newRow("bit") << "BIT(10)" << QStringList{"b'1010101010'", "0"} << "0x02aa";
        QTest::newRow("enum") << "ENUM('I','N')" << QStringList{"'I'", "'N'"} << "'I'";
    }

    void everyColumnTypeComesBackExactly()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, values);
        QFETCH(QString, written);
        const QString table =
            QStringLiteral("CREATE TABLE ertek (ertek INT AUTO_INCREMENT PRIMARY KEY, v %1);");
        TestDatabase source(TestDatabase::Content::Empty);
        QSqlDatabase db = source.connectMain();
        ExecSql(table.arg(type));
        for (const QString& value : values)
            ExecSql(QStringLiteral("INSERT INTO ertek (v) VALUES (%1);").arg(value));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.sql"));
        DumpTablesToFile(db, {}, path);
        const QByteArray dump = FileBytes(path);
        // The dump bytes are decoded before searching; on failure the first 300 bytes are shown.
        QVERIFY2(FromLatin2(dump).contains(written), dump.left(300).constData());

        TestDatabase target(TestDatabase::Content::Empty);
        QSqlDatabase restored = target.connect(QStringLiteral("visszatoltott"));
        ExecSql(table.arg(type), restored);
        QString out;
        QCOMPARE(TestServer::runClient(target.name(), dump, &out), 0);
        // Joins the two databases row by key. <=> lets NULLs match, and the binary cast demands
        // the same bytes, not just values that compare equal.
        const QString same = QStringLiteral("SELECT COUNT(*) FROM %1.ertek a JOIN %2.ertek b "
                                            "ON a.ertek = b.ertek AND a.v <=> b.v AND "
                                            "(a.v IS NULL OR CAST(a.v AS BINARY) = CAST(b.v AS BINARY));")
                                 .arg(source.name(), target.name());
        // Every inserted row must match.
        QCOMPARE(SqlInt(same, -1, restored), int(values.size()));
    }

    // The dump reads over a second connection; an account the server lets
    // open only one still gets its whole dump over the connection it has.
    void accountOfOneConnectionStillDumps()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        tdb.connectMain();
        FillNumbers(3);
        ConnectionParams p = TestServer::params(tdb.name());
        p.user = QStringLiteral("ovix_egy");
        p.password = QStringLiteral("egy-kapcsolat");
        // The account is created for both host forms, since a client may reach the server by
        // either.
        for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
            const QString account = QStringLiteral("'ovix_egy'@'%1'").arg(host);
            ExecSql(QStringLiteral("DROP USER IF EXISTS %1;").arg(account));
            ExecSql(
                QStringLiteral("CREATE USER %1 IDENTIFIED BY 'egy-kapcsolat' WITH MAX_USER_CONNECTIONS 1;")
                    .arg(account));
            ExecSql(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2;").arg(tdb.name(), account));
        }
        QByteArray bytes;
        {
            QSqlDatabase limited = OpenConnection(p, QStringLiteral("egy"));
            // A second connection must fail, proving the limit holds; the failed name is removed
            // afterwards.
            QVERIFY_THROWS_EXCEPTION(SqlError, OpenConnection(p, QStringLiteral("egy_masodik")));
            CloseConnection(QStringLiteral("egy_masodik"));
            QTemporaryDir dir;
            const QString path = dir.path() + QStringLiteral("/m.sql");
            // The dump must complete over this single connection.
            DumpTablesToFile(limited, {}, path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        }
        // Closed before the users are dropped.
        CloseConnection(QStringLiteral("egy"));
        ExecSql(QStringLiteral("DROP USER 'ovix_egy'@'127.0.0.1', 'ovix_egy'@'localhost';"));
        // Same layout as the file test: one statement of three rows.
        QCOMPARE(bytes, QByteArray("/*!40101 SET NAMES latin2 */;\r\n"
                                   "SET @ovix_visszatoltes = 1;\r\n"
                                   "TRUNCATE `szamok`;\r\n"
                                   "INSERT IGNORE INTO `szamok` (`szamok`,`szoveg`) VALUES\r\n"
                                   "(1,'s1'),\r\n"
                                   "(2,'s2'),\r\n"
                                   "(3,'s3');\r\n"
                                   "SET @ovix_visszatoltes = NULL;\r\n"));
    }

    // A session moved to another database by USE dumps that database.
    void dumpFollowsTheSessionsDatabase()
    {
        TestDatabase other(TestDatabase::Content::Empty);
        other.connectMain();
        FillNumbers(1);
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        // A table that exists only in tdb and must not appear in the dump.
        ExecSql(QStringLiteral("CREATE TABLE mas (mas INT);"));
        // Moves the main session to other, whose only table is szamok.
        ExecSql(QStringLiteral("USE %1;").arg(other.name()));
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/m.sql");
        DumpTablesToFile(db, {}, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("/*!40101 SET NAMES latin2 */;\r\n"
                                         "SET @ovix_visszatoltes = 1;\r\n"
                                         "TRUNCATE `szamok`;\r\n"
                                         "INSERT IGNORE INTO `szamok` (`szamok`,`szoveg`) VALUES\r\n"
                                         "(1,'s1');\r\n"
                                         "SET @ovix_visszatoltes = NULL;\r\n"));
    }

    // Every table of a dump is read in one snapshot: cash entries another
    // desk books between two tables are in neither the entries nor the
    // running balance, so the restored balance is the sum of the entries.
    void dumpIsOneConsistentRead_data() { AddStyles(); }
    void dumpIsOneConsistentRead()
    {
        QFETCH(bool, maintenance);
        TestDatabase source;
        QSqlDatabase db = source.connectMain();
        // Opening balance of 1000.
        ExecSql(QStringLiteral("CALL sp_kasszaad('B', 1000, -1, 'nyitó', 'teszt')"));
        const QSqlDatabase otherDesk = source.connect(QStringLiteral("masik_penztar"));
        int booked = 0;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.sql"));
        // The progress callback books 25 on a second connection each time it fires; booked > 10
        // ensures the bookings really interleaved with the dump.
        DumpTablesToFile(
            db,
            [&](int, int) {
                ExecSql(QStringLiteral("CALL sp_kasszaad('B', 25, -1, 'közben', 'teszt')"), otherDesk);
                ++booked;
            },
            path, Style(maintenance));
        QVERIFY(booked > 10);

        TestDatabase target;
        QString out;
        QCOMPARE(TestServer::runClient(target.name(), FileBytes(path), &out), 0);
        const QSqlDatabase restored = target.connect(QStringLiteral("visszatoltott"));
        // The sum of entries, the balance table and the last entry's running balance must all
        // equal the 1000 from before the dump began.
        for (const char* query : {"SELECT SUM(osszeg) FROM kassza", "SELECT egyenleg FROM kassza_egyenleg",
                                  "SELECT egyenleg FROM kassza ORDER BY kassza DESC LIMIT 1"})
            QCOMPARE(SqlStr(QString::fromLatin1(query), QString(), restored), QStringLiteral("1000"));
    }

    // A column named like a keyword and the tables after it come back, and
    // values that the insert triggers would change (a NULL amount, a NULL
    // multiplier) are loaded as they were dumped.
    void namesAndNullsComeBack_data() { AddStyles(); }
    void namesAndNullsComeBack()
    {
        QFETCH(bool, maintenance);
        // Columns named order and key must be backquoted in the dump.
        const QString table =
            QStringLiteral("CREATE TABLE `rend` (`order` INT PRIMARY KEY, `key` VARCHAR(9))");
        TestDatabase source;
        QSqlDatabase db = source.connectMain();
        ExecSql(table);
        ExecSql(QStringLiteral("INSERT INTO `rend` VALUES (1, 'a'), (2, NULL)"));
        ExecSql(QStringLiteral("CALL sp_kasszaad('B', 500, -1, 'ismeretlen összeg', 'teszt')"));
        ExecSql(QStringLiteral("CALL sp_kasszaad('B', 700, -1, 'utána', 'teszt')"));
        // The NULLs are set after booking, so the triggers never saw them; the restore must keep
        // them NULL.
        ExecSql(QStringLiteral("UPDATE kassza SET osszeg = NULL WHERE szoveg = 'ismeretlen összeg'"));
        ExecSql(QStringLiteral("UPDATE kasszatip SET szorzo = NULL WHERE kasszatip = 'K'"));
        // Per-table checksums of the source, which the restored database must reproduce.
        const QStringList before = TableChecksums(db);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.sql"));
        DumpTablesToFile(db, {}, path, Style(maintenance));

        TestDatabase target;
        const QSqlDatabase restored = target.connect(QStringLiteral("visszatoltott"));
        // The dump truncates and inserts but never creates tables, so rend is created here first.
        ExecSql(table, restored);
        QString out;
        QCOMPARE(TestServer::runClient(target.name(), FileBytes(path), &out), 0);
        QCOMPARE(TableChecksums(restored), before);
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT IFNULL(osszeg, 'NULL') FROM kassza WHERE szoveg LIKE 'ismeretlen%'"),
                        QString(), restored),
                 QStringLiteral("NULL"));
    }

    // The dump's connection killed while the rows stream in: the dump stops
    // with the server's error and the last good file stays.
    void connectionKilledWhileReadingKeepsTheOldFile()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        ExecSql(QStringLiteral(
            "CREATE TABLE nagy (nagy INT PRIMARY KEY, nev VARCHAR(60), ar DOUBLE, nap DATETIME);"));
        // A million rows, so the read lasts long enough for the watcher to catch it.
        ExecSql(QStringLiteral("INSERT INTO nagy SELECT seq, CONCAT('Vendég ', seq), seq / 7, "
                               "NOW() - INTERVAL seq MINUTE FROM seq_1_to_1000000;"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.sql"));
        QVERIFY(PlantEarlierDump(path));

        // Another session waits on a thread of its own for the table's read
        // to run and kills it; only that thread uses the session meanwhile.
        const QSqlDatabase watcher = tdb.connect(QStringLiteral("figyelo"));
        std::atomic<bool> killed{false};
        std::thread killer([&] {
            // Polls up to 2000 times, 2 ms apart, for the dump's SELECT of nagy in the process
            // list.
            for (int i = 0; i < 2000 && !killed; ++i) {
                const int id = SqlInt(QStringLiteral("SELECT id FROM information_schema.processlist "
                                                     "WHERE info LIKE 'SELECT * FROM `nagy`%' LIMIT 1;"),
                                      0, watcher);
                if (id > 0) {
                    // Ends the dump's connection mid-read.
                    ExecSql(QStringLiteral("KILL %1;").arg(id), watcher);
                    killed = true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        bool failed = false;
        try {
            // Expected to throw SqlError; the thread is joined before the checks so the watcher is
            // idle.
            DumpTablesToFile(db, {}, path);
        } catch (const SqlError&) {
            failed = true;
        }
        killer.join();
        QVERIFY(killed);
        QVERIFY(failed);
        // The earlier file must be unchanged despite the failed dump.
        QCOMPARE(FileBytes(path), kEarlierDump);
    }

    void unreadableTableStopsTheDumpAndKeepsTheOldFile()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/m.sql");
        QVERIFY(PlantEarlierDump(path));
        // Reading a table that does not exist throws SqlError.
        QVERIFY_THROWS_EXCEPTION(SqlError, TableInsertSql(db, QStringLiteral("nincs_ilyen")));
        // A path whose folder cannot exist makes the dump throw OvixError.
        QVERIFY_THROWS_EXCEPTION(OvixError, DumpTablesToFile(db, {}, QStringLiteral("/proc/nincs/m.sql")));
        // The connection is still usable after a failed dump.
        QCOMPARE(SqlInt(QStringLiteral("SELECT 1;"), 0), 1);
        QCOMPARE(FileBytes(path), kEarlierDump);
        // A connection that cannot list its tables (it lost the server and
        // cannot log in again) leaves the old dump too.
        db.close();
        db.setPassword(QStringLiteral("nem jó"));
        QVERIFY_THROWS_EXCEPTION(OvixError, DumpTablesToFile(db, {}, path));
        QCOMPARE(FileBytes(path), kEarlierDump);
    }
};

QTEST_GUILESS_MAIN(TestTableDump)
#include "tst_tabledump.moc"
