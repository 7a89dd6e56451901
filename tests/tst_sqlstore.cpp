/*
 * Tests the SQL-store helpers behind the admin SQL window. The helpers under test classify editor
 * text as a query, a first statement or table mode, and run a list of script lines statement by
 * statement until the first error. They also write single edited cells back to a table, and read
 * script files in UTF-8 or Windows-1250. Each database test builds its own TestDatabase, connects
 * it as the main connection and creates proba itself, so no test depends on rows another left. The
 * file-local Names helper is the shared check of what a script left in proba.
 */
#include "admin/sqlstore.h"
#include "core/codec.h"
#include "core/errors.h"
#include "core/scriptfile.h"
#include "core/sqlexec.h"
#include "core/tabledump.h"
#include "support/testdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns the nev of every proba row, ordered by id, so comparisons follow the key rather than
// insertion order; it reads the main connection unless another is passed.
QStringList Names(QSqlDatabase db = MainConnection())
{
    QStringList names;
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT nev FROM proba ORDER BY id"), db);
    while (q.next())
        names << q.value(0).toString();
    return names;
}
} // namespace

class TestSqlStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    // Each row gives the text, whether IsQueryText must call it a query, what FirstStatementText
    // must return and the table TableModeName must find (empty for none). The first row shows that
    // leading spaces are kept and a missing semicolon is accepted. The table-mode rows show that
    // such text is neither a query nor cut, and that the keyword matches in any case, with the
    // spaces around the colon and the name trimmed.
    void textKinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("query");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("table");
        QTest::newRow("select without semicolon")
            << "  select * from ugyfel" << true << "  select * from ugyfel" << QString();
        QTest::newRow("show") << "Show tables;" << true << "Show tables" << QString();
        QTest::newRow("two selects") << "SELECT 1 AS a;\nSELECT 2 AS b;" << true << "SELECT 1 AS a"
                                     << QString();
        QTest::newRow("insert") << "INSERT INTO t VALUES (1);" << false << "INSERT INTO t VALUES (1)"
                                << QString();
        QTest::newRow("table mode") << "table: ugyfel\nignored" << false << "table: ugyfel\nignored"
                                    << "ugyfel";
        QTest::newRow("table mode any case") << "TaBlE :  beallit  " << false << "TaBlE :  beallit  "
                                             << "beallit";
    }

    void textKinds()
    {
        QFETCH(QString, text);
        QFETCH(bool, query);
        QFETCH(QString, first);
        QFETCH(QString, table);
        QCOMPARE(IsQueryText(text), query);
        QCOMPARE(FirstStatementText(text), first);
        // The text is passed as a line list, split the same way scripts are; value_or turns "no
        // table mode" into the empty string the data uses.
        const std::optional<QString> name = TableModeName(text.split(QLatin1Char('\n')));
        QCOMPARE(name.value_or(QString()), table);
    }

    // Each script runs on a table proba (id, nev); `names` are the rows it leaves.
    void scripts_data()
    {
        // The columns are the script, the nev values left in proba, and a fragment the returned
        // error must contain; an empty fragment means the run must succeed.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("error");
        QTest::newRow("second insert unterminated")
            << "INSERT INTO proba VALUES (1, 'a');\nINSERT INTO proba VALUES (2, 'b')" << QStringList{"a"}
            << QString();
        QTest::newRow("statement over lines, literal with semicolon")
            << "INSERT INTO proba\n  VALUES (1,\n 'x;y');\n\n"
            << QStringList{"x;y"} << QString();
        QTest::newRow("error stops the script there")
            << "INSERT INTO proba VALUES (1, 'a');\nINSERT INTO nincsilyen VALUES (2);\n"
               "INSERT INTO proba VALUES (3, 'c');"
            << QStringList{"a"} << "nincsilyen";
        QTest::newRow("upper-case DELIMITER is text")
            << "DELIMITER $$\nINSERT INTO proba VALUES (1, 'a');\nINSERT INTO proba VALUES (2, 'b');"
            << QStringList{} << "DELIMITER";
        QTest::newRow("two statements on one line")
            << "INSERT INTO proba VALUES (1, 'a'); INSERT INTO proba VALUES (2, 'b');"
            << QStringList{"a", "b"} << QString();
        QTest::newRow("second of two on one line fails")
            << "INSERT INTO proba VALUES (1, 'a'); INSERT INTO nincsilyen VALUES (2);" << QStringList{"a"}
            << "nincsilyen";
        // The first insert is still stored, because statements before the refusal have already
        // run. The error is expected to quote the refused character.
        QTest::newRow("text outside Latin-2 is refused")
            << "INSERT INTO proba VALUES (1, 'a');\nINSERT INTO proba VALUES (2, 'Tõnu');" << QStringList{"a"}
            << "„õ”";
        // No statement is terminated, so nothing is sent and the missing table raises no error;
        // reached still counts the single line.
        QTest::newRow("unterminated text is not run")
            << "INSERT INTO nincsilyen VALUES (1)" << QStringList{} << QString();
    }

    void scripts()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, names);
        QFETCH(QString, error);
        // A new database for each data row, so every row starts from an empty proba.
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE proba (id INT PRIMARY KEY, nev VARCHAR(20))"));
        QList<int> reached;
        // The callback receives each line index the run reaches. On success it must fire once per
        // line, e.g. the two-line first row gives count('\n') + 1 = 2 calls.
        const std::optional<QString> result = RunScriptUntilError(
            script.split(QLatin1Char('\n')), MainConnection(), [&](int i) { reached << i; });
        QCOMPARE(result.has_value(), !error.isEmpty());
        if (result)
            QVERIFY2(result->contains(error), qPrintable(*result));
        else
            QCOMPARE(reached.size(), script.count(QLatin1Char('\n')) + 1);
        QCOMPARE(Names(), names);
    }

    // The procedure's inner ";" does not end it; the delimiter line is not sent.
    void procedureWithChangedDelimiter()
    {
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE proba (id INT PRIMARY KEY, nev VARCHAR(20))"));
        const QStringList script{QStringLiteral("delimiter $$"),
                                 QStringLiteral("CREATE PROCEDURE p_proba()"),
                                 QStringLiteral("BEGIN"),
                                 QStringLiteral("  INSERT INTO proba VALUES (1, 'egy');"),
                                 QStringLiteral("  INSERT INTO proba VALUES (2, 'kettő');"),
                                 QStringLiteral("END $$"),
                                 QStringLiteral("delimiter ;"),
                                 QStringLiteral("CALL p_proba();")};
        // nullopt means every statement, CALL included, ran; both names can only come from the
        // procedure body.
        QCOMPARE(RunScriptUntilError(script), std::nullopt);
        QCOMPARE(Names(), (QStringList{"egy", "kettő"}));
    }

    // Values go back quoted, whatever they hold; the row is found by its key,
    // or by all its values when the table has none (the settings row).
    void tableCellsAreWrittenBack()
    {
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE proba (id INT PRIMARY KEY, nev VARCHAR(20), n INT)"));
        ExecSql(QStringLiteral("INSERT INTO proba VALUES (1, 'a', 5), (2, 'b', 6)"));
        // The primary key id is reported as the only key field, so a write locates its row by id
        // alone.
        const EditedTable keyed = DescribeEditedTable(QStringLiteral("proba"));
        QCOMPARE(keyed.keyFields, QStringList{"id"});
        const QString nasty = QStringLiteral("O'Brien \\ ; Árvíz");
        // The row passed holds a stale nev 'régi' for id 2. The write still lands because only the
        // key finds the row, and the value, with its quote, backslash, semicolon and accents, must
        // be stored verbatim.
        WriteTableCell(keyed, {2, QStringLiteral("régi"), 6}, 1, nasty);
        // A null QString written to column 2 must store NULL in n, which the COUNT below confirms.
        WriteTableCell(keyed, {2, nasty, 6}, 2, QString());
        QCOMPARE(Names(), (QStringList{"a", nasty}));
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM proba WHERE n IS NULL"), -1), 1);

        // beallit has no key, so every field acts as key and the row passed must match the current
        // values exactly. It is read through OpenTableSql so its column order matches fields.
        const EditedTable beallit = DescribeEditedTable(QStringLiteral("beallit"));
        QCOMPARE(beallit.keyFields, beallit.fields);
        QSqlQuery q = OpenQuery(OpenTableSql(QStringLiteral("beallit")));
        QVERIFY(q.next());
        QList<QVariant> row;
        for (int i = 0; i < beallit.fields.size(); ++i)
            row << q.value(i);
        const int column = beallit.fields.indexOf(QStringLiteral("verzioelfogadva"));
        WriteTableCell(beallit, row, column, nasty);
        QCOMPARE(SqlStr(QStringLiteral("SELECT verzioelfogadva FROM beallit"), QString()), nasty);
        // Still exactly one row, so the write updated it rather than adding one.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM beallit"), -1), 1);

        try {
            // õ has no Latin-2 code, so the write must throw before touching the row; the first
            // name still reading 'a' proves nothing was stored.
            WriteTableCell(keyed, {1, QStringLiteral("a"), 5}, 1, QStringLiteral("Tõnu"));
            QFAIL("text the column cannot hold was written");
        } catch (const OvixError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("õ")), qPrintable(e.message()));
        }
        QCOMPARE(Names().first(), QStringLiteral("a"));
    }

    // A dump loaded here that stops at an error must not leave the desk's
    // connection with the insert triggers held back: the next cash entry
    // gets its balance.
    void stoppedDumpLeavesTheTriggersOn()
    {
        TestDatabase tdb;
        tdb.connectMain();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mentes.sql"));
        DumpTablesToFile(MainConnection(), {}, path);
        QStringList lines = ReadScriptFile(path);
        // The failing insert goes in just before the dump's last line, so the run stops before
        // reaching that line.
        lines.insert(lines.size() - 1, QStringLiteral("INSERT INTO nincsilyen VALUES (1);"));
        QVERIFY(RunScriptUntilError(lines).has_value());
        // The expected egyenleg of the newest kassza row is the 100 booked here.
        ExecSql(QStringLiteral("CALL sp_kasszaad('B', 100, -1, 'utána', 'teszt')"));
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT egyenleg FROM kassza ORDER BY kassza DESC LIMIT 1"), QString()),
            QStringLiteral("100"));
    }

    void sqlFilesReadAsUtf8OrWindows1250()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.sql"));
        // Text written by WriteSqlFile must read back line for line.
        WriteSqlFile(path, {QStringLiteral("SELECT 'Árvíztűrő';"), QStringLiteral("-- vége")});
        QCOMPARE(ReadScriptFile(path), (QStringList{"SELECT 'Árvíztűrő';", "-- vége"}));
        QFile old(dir.filePath(QStringLiteral("b.sql")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Raw Windows-1250 bytes with CRLF endings; ReadScriptFile must decode the accents and
        // drop each CR.
        old.write(ToCp1250(QStringLiteral("SELECT 'tükörfúrógép';\r\nSELECT 2;\r\n")));
        old.close();
        QCOMPARE(ReadScriptFile(old.fileName()), (QStringList{"SELECT 'tükörfúrógép';", "SELECT 2;"}));
        // A lone CR (an old Mac file) ends a line as well.
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Plain ASCII, so only the line splitting is under test.
        old.write("SELECT 1;\rSELECT 2;\r");
        old.close();
        QCOMPARE(ReadScriptFile(old.fileName()), (QStringList{"SELECT 1;", "SELECT 2;"}));
    }
};

// No GUI application is needed, as none of these tests opens a window.
QTEST_GUILESS_MAIN(TestSqlStore)
#include "tst_sqlstore.moc"
