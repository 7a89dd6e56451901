/*
 * Tests the SQL helpers against a live server: the scalar reads SqlStr, SqlInt and SqlDateTime,
 * key and name lookups, blank statements, and error messages. scalarReads runs one data row per
 * case through all three readers, each on a new empty database holding an empty table t.
 */
#include "core/errors.h"
#include "core/sqlexec.h"
#include "support/testdb.h"

#include <QTest>

class TestSqlExec : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    // The conversion table of the scalar reads, one row per situation, read
    // through the server.
    void scalarReads_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("asStr");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<QDateTime>("asDateTime");
        const QDateTime dflt(QDate(2000, 1, 1), QTime(1, 2, 3));
        // The fallback value comes back only when there is no row at all.
        QTest::newRow("no row") << "SELECT t FROM t;"
                                << "default" << 7 << dflt;
        // A NULL value gives an empty string, 0 and an invalid date-time, not the fallback.
        QTest::newRow("NULL") << "SELECT NULL;"
                              << "" << 0 << QDateTime();
        QTest::newRow("maximum of an empty table") << "SELECT MAX(s) FROM t;"
                                                   << "" << 0 << QDateTime();
        // Text that is not a whole number reads as 0.
        QTest::newRow("not a whole number") << "SELECT '12.5';"
                                            << "12.5" << 0 << QDateTime();
        // Blanks around digits still parse as an integer, while the text keeps them.
        QTest::newRow("blanks around a number") << "SELECT ' 42 ';"
                                                << " 42 " << 42 << QDateTime();
        // Only the first column of the first row is read.
        QTest::newRow("only the first column and row") << "SELECT 5, 6 UNION SELECT 8, 9;"
                                                       << "5" << 5 << QDateTime();
        QTest::newRow("date-time text")
            << "SELECT '2024-02-29 23:59:58';"
            << "2024-02-29 23:59:58" << 0 << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
        QTest::newRow("date-time column")
            << "SELECT CAST('2024-03-01 08:05:09' AS DATETIME);"
            << "2024-03-01 08:05:09" << 0 << QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9));
        QTest::newRow("date only") << "SELECT '2024-03-01';"
                                   << "2024-03-01" << 0 << QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        // Hour 24 and minute 60 become 0 without rolling over into the date, and the seconds are
        // kept.
        QTest::newRow("hour 24 and minute 60 count as 0")
            << "SELECT '2024-03-01 24:60:07';"
            << "2024-03-01 24:60:07" << 0 << QDateTime(QDate(2024, 3, 1), QTime(0, 0, 7));
        // Month 0 gives an invalid date-time.
        QTest::newRow("month 0 is no date") << "SELECT '2024-00-10 10:00:00';"
                                            << "2024-00-10 10:00:00" << 0 << QDateTime();
    }

    void scalarReads()
    {
        QFETCH(QString, query);
        QFETCH(QString, asStr);
        QFETCH(int, asInt);
        QFETCH(QDateTime, asDateTime);
        TestDatabase tdb(TestDatabase::Content::Empty);
        tdb.connectMain();
        // Left empty, for the no-row and MAX cases.
        ExecSql(QStringLiteral("CREATE TABLE t (t INT PRIMARY KEY, s VARCHAR(20));"));
        const QDateTime dflt(QDate(2000, 1, 1), QTime(1, 2, 3));
        QCOMPARE(SqlStr(query, QStringLiteral("default")), asStr);
        QCOMPARE(SqlInt(query, 7), asInt);
        QCOMPARE(SqlDateTime(query, dflt), asDateTime);
    }

    void keysNamesAndLineBreaks()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE t (t INT PRIMARY KEY, t_nev VARCHAR(20), s VARCHAR(20));"));
        ExecSql(QStringLiteral("CREATE TABLE k (k VARCHAR(5) PRIMARY KEY, k_nev VARCHAR(20));"));
        // An empty table gives 1. After key 4 is inserted, the result is the maximum plus one, 5.
        QCOMPARE(NextId(QStringLiteral("t")), 1);
        ExecSql(QStringLiteral("INSERT INTO t VALUES (4, 'O''B', 'x\\r\\ny');"));
        QCOMPARE(NextId(QStringLiteral("t")), 5);
        // The key column can be named explicitly, with the same result.
        QCOMPARE(NextId(QStringLiteral("t"), QStringLiteral("t")), 5);
        // Backslash-r-backslash-n in a literal arrives as a line break.
        QCOMPARE(SqlStr(QStringLiteral("SELECT s FROM t;"), QString()), QStringLiteral("x\r\ny"));
        // NameById reads t_nev by key, and returns the fallback for a key that is not there.
        QCOMPARE(NameById(QStringLiteral("t"), 4, QStringLiteral("-")), QStringLiteral("O'B"));
        QCOMPARE(NameById(QStringLiteral("t"), 9, QStringLiteral("-")), QStringLiteral("-"));

        // In SQL these literals are O''B and B\\, stored as O'B and B\.
        ExecSql(QStringLiteral("INSERT INTO k VALUES ('O''B', 'apostrophe'), ('B\\\\', 'backslash');"));
        // Lookups by a code containing an apostrophe or a backslash still find their row.
        QCOMPARE(NameByCode(QStringLiteral("O'B"), QStringLiteral("k"), QStringLiteral("-")),
                 QStringLiteral("apostrophe"));
        QCOMPARE(NameByCode(QStringLiteral("B\\"), QStringLiteral("k"), QStringLiteral("-")),
                 QStringLiteral("backslash"));
        QCOMPARE(NameByCode(QStringLiteral("X"), QStringLiteral("k"), QStringLiteral("-")),
                 QStringLiteral("-"));
    }

    void blankStatementsSendNothing()
    {
        // No connection at all: a blank text must not even try to open one.
        QSqlDatabase none;
        // The connection is invalid, so a text of only blanks and line breaks must return without
        // touching it.
        ExecSql(QStringLiteral("  \r\n \n"), none);
        // A real statement on that connection throws SqlError.
        QVERIFY_THROWS_EXCEPTION(SqlError, ExecSql(QStringLiteral("SELECT 1;"), none));
    }

    void errorsCarryTheServerMessage()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        tdb.connectMain();
        try {
            ExecSql(QStringLiteral("SELECT * FROM nincs_ilyen;"));
            QFAIL("no error");
        } catch (const SqlError& e) {
            // The error text includes the server's message, which names the missing table.
            QVERIFY2(e.message().contains(QStringLiteral("nincs_ilyen")), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestSqlExec)
#include "tst_sqlexec.moc"
