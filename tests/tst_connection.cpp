/*
 * Checks the session that the desk's database connection sets up, and the DataSet built on it,
 * against a live test server. Hungarian text must survive the round trip and sort by Hungarian
 * rules, the collation must return after the server kills the session, a refused login must carry
 * the server's own text, and a DataSet must move, search, refresh and render its rows as delimited
 * byte lines. Each slot opens its own empty TestDatabase, and init runs the OVIX_REQUIRE_DB check
 * before every slot.
 */
#include "core/connection.h"
#include "core/dataset.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "support/testdb.h"

#include <QTest>

// The session setup of the desk's connection: Hungarian collation for
// literals, UTF-8 on the wire, re-applied after an automatic reconnect.
class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    void hungarianTextAndCollation()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        // ExecSql, SqlStr and SqlInt below take no connection argument, so they run on the
        // connection connectMain opens here.
        tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE nevek (nev VARCHAR(40));"));
        const QString text = QStringLiteral("Árvíztűrő tükörfúrógép");
        ExecSql(QStringLiteral("INSERT INTO nevek VALUES ('%1'), ('ott'), ('öt'), ('ő');").arg(text));
        // Only the long text starts with 'Á', and the returned QString compares equal only if
        // every accented letter survived the trip both ways.
        QCOMPARE(SqlStr(QStringLiteral("SELECT nev FROM nevek WHERE nev LIKE 'Á%';"), QString()), text);
        QString out;
        // The command-line client with -N prints bare values without a column title, so the stored
        // bytes are read back independently of this program's own decoding. A zero exit code means
        // the client ran.
        QCOMPARE(TestServer::runClient(tdb.name(), "SELECT HEX(nev) FROM nevek LIMIT 1;", &out, {"-N"}), 0);
        // The expected value is the hex of the byte literal, one escape per accented letter, so
        // the column must hold those single-byte codes rather than the bytes the client sent.
        QCOMPARE(out.trimmed(),
                 QString::fromLatin1(
                     QByteArray("\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p").toHex().toUpper()));
        // No row holds a plain 'o', and the accented forms must not compare equal to it under the
        // session collation, so the count is 0. The -1 fallback would fail the comparison.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM nevek WHERE nev = 'o';"), -1), 0);
        // A code-point sort would give "ott öt ő". The expected "ott ő öt" is only produced by the
        // Hungarian collation.
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(nev ORDER BY nev SEPARATOR ' ') FROM nevek "
                                       "WHERE nev IN ('ott', 'öt', 'ő');"),
                        QString()),
                 QStringLiteral("ott ő öt"));
    }

    void collationSurvivesAReconnect()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        // Remembered so that later checks can prove the statement runs on a new server session.
        const int first = SqlInt(QStringLiteral("SELECT CONNECTION_ID();"), 0);
        // A second named connection issues the KILL, because the main one cannot end its own
        // session and then observe the reconnect.
        QSqlDatabase killer = tdb.connect(QStringLiteral("killer"));
        ExecSql(QStringLiteral("KILL CONNECTION %1;").arg(first), killer);
        // The first statement after the kill may fail; the client library reconnects.
        try {
            SqlInt(QStringLiteral("SELECT 1;"), 0);
        } catch (const SqlError&) {
        }
        // A different id proves a fresh session. The collation and the 'ő' round trip then show
        // the session setup was applied to it as well.
        QVERIFY(SqlInt(QStringLiteral("SELECT CONNECTION_ID();"), 0) != first);
        QCOMPARE(SqlStr(QStringLiteral("SELECT @@collation_connection;"), QString()),
                 QStringLiteral("latin2_hungarian_ci"));
        QCOMPARE(SqlStr(QStringLiteral("SELECT 'ő';"), QString()), QStringLiteral("ő"));
    }

    void wrongPasswordCarriesTheServerMessage()
    {
        ConnectionParams p = TestServer::params();
        p.password = QStringLiteral("rossz");
        try {
            // OpenConnection reports a failed login by throwing SqlError, so reaching QFAIL means
            // the wrong password was accepted.
            OpenConnection(p, QStringLiteral("bad"));
            QFAIL("connected with a wrong password");
        } catch (const SqlError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Access denied")), qPrintable(e.message()));
        }
        // Runs whether or not the open threw, so the name "bad" is released before later slots.
        CloseConnection(QStringLiteral("bad"));
    }

    void dataSetCursorLocateAndLines()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE v (v INT PRIMARY KEY, nev VARCHAR(20), megj VARCHAR(20));"));
        ExecSql(
            QStringLiteral("INSERT INTO v VALUES (1,'Kovács','a;b'), (2,'kis Péter',NULL), (3,'Ödön','c');"));
        DataSet ds(db);
        // The statement is given in parts (select, filter, order), which refresh reuses.
        ds.setSql({QStringLiteral("SELECT * FROM v"), QStringLiteral("WHERE v > 0"),
                   QStringLiteral("ORDER BY v;")});
        // The text is "count: position". Before open there are no rows; after open it is 3 rows
        // with the cursor on the first, so the position is 1-based.
        QCOMPARE(RecordPosText(ds), QStringLiteral("0: 0"));
        ds.open();
        QCOMPARE(RecordPosText(ds), QStringLiteral("3: 1"));
        // locate returns the 0-based row index, ignores case and matches an accented capital
        // against lower case ("ödö" finds "Ödön"). A miss gives -1.
        QCOMPARE(ds.locate(QStringLiteral("nev"), QStringLiteral("KIS")), 1);
        QCOMPARE(ds.locate(QStringLiteral("nev"), QStringLiteral("ödö")), 2);
        QCOMPARE(ds.locate(QStringLiteral("nev"), QStringLiteral("x")), -1);
        // The successful locate moved the cursor to the third row, and the failed one left it
        // there.
        QCOMPARE(RecordPosText(ds), QStringLiteral("3: 3"));
        // The new row has v = 0, so the WHERE v > 0 part of the query leaves it out on refresh.
        ExecSql(QStringLiteral("INSERT INTO v VALUES (0,'Nulla','');"));
        ds.refresh();
        // The cursor is still on the v = 3 row after refresh.
        QCOMPARE(ds.currentValue(QStringLiteral("v")).toInt(), 3);

        QList<QByteArray> lines;
        // ';' also ends every field, a ';' inside a value comes out as ',' ("a;b" becomes "a,b"),
        // and NULL becomes an empty field, so each line splits cleanly on the separator.
        DataSetToLines(ds, lines, true, true, false, QLatin1Char(';'), QStringLiteral("v"));
        // The refreshed rows: v > 0 leaves the new row out.
        QCOMPARE(lines.size(), 4);
        // The header names only nev and megj, yet the rows below still begin with v's value.
        QCOMPARE(lines[0], QByteArray("nev;megj;"));
        QCOMPARE(lines[1], QByteArray("1;Kov\xE1"
                                      "cs;a,b;"));
        QCOMPARE(lines[2], QByteArray("2;kis P\xE9ter;;"));
        lines.clear();
        // With these flags there is no header line, so lines[2] is the v = 3 row. Tab separates
        // the fields, and "Ödön" comes out as multi-byte sequences, whereas "Kovács" above kept
        // one byte per accented letter.
        DataSetToLines(ds, lines, false, false, true, QLatin1Char('\t'), QString());
        QCOMPARE(lines[2], QByteArray("3\t\xC3\x96"
                                      "d\xC3\xB6n\tc\t"));
    }

    // Values read back as the server writes them, so a copied or exported
    // line holds "2024-01-05 10:20:30", not Qt's "2024-01-05T10:20:30.000",
    // and a NULL number an empty field, not "0".
    void dataSetLinesHoldTheServerTextOfValues()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        ExecSql(QStringLiteral(
            "CREATE TABLE w (w INT PRIMARY KEY, t DATETIME, d DATE, i TIME, f DOUBLE, n INT);"));
        ExecSql(QStringLiteral(
            "INSERT INTO w VALUES (1,'2024-01-05 10:20:30','2024-02-29','07:08:09',1350.5,NULL);"));
        DataSet ds(db);
        ds.setSql({QStringLiteral("SELECT * FROM w;")});
        ds.open();
        QList<QByteArray> lines;
        DataSetToLines(ds, lines, false, false, false, QLatin1Char('\t'), QString());
        QCOMPARE(lines.size(), 1);
        // DATETIME keeps the server's space and has no milliseconds, DOUBLE prints as 1350.5, and
        // the NULL INT is an empty field before the trailing tab.
        QCOMPARE(lines[0], QByteArray("1\t2024-01-05 10:20:30\t2024-02-29\t07:08:09\t1350.5\t\t"));
    }
};

// No widgets are needed, so the runner uses a QCoreApplication.
QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
