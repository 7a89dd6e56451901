/*
 * Tests the SQL text helpers from core/querytext.h. One group edits a query held as a list of
 * lines: SetWhere, AppendWhere, SetFrom and SetOrderBy each return the joined text. The other
 * builds LIKE search conditions with LikeFilter and LikeFilterWords. The data-driven checks
 * compare the exact generated strings, and the last test runs the conditions against a real test
 * database to see which rows they match.
 */
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "support/testdb.h"

#include <QSqlQuery>
#include <QTest>

namespace {
// Four-line query shared by lineEdits; each case copies it afresh, because AppendWhere edits the
// list in place, as the check on lines.at(2) shows.
const QStringList kQuery = {QStringLiteral("SELECT *"), QStringLiteral("FROM ugyfel"),
                            QStringLiteral("WHERE torolve='N';"), QStringLiteral("ORDER BY ugyfel_nev;")};
}

class TestQueryText : public QObject
{
    Q_OBJECT

private slots:
    void lineEdits()
    {
        QStringList lines = kQuery;
        // SetWhere replaces everything after WHERE, the old semicolon included, so the new
        // condition has to bring its own.
        QCOMPARE(SetWhere(lines, QStringLiteral("ugyfel=1;"), true),
                 QStringLiteral("SELECT *\nFROM ugyfel\nWHERE ugyfel=1;\nORDER BY ugyfel_nev;"));
        lines = kQuery;
        // AppendWhere adds the text before the line's trailing semicolon, so the statement still
        // ends where it did.
        QCOMPARE(AppendWhere(lines, QStringLiteral(" AND (kartya='1')")),
                 QStringLiteral(
                     "SELECT *\nFROM ugyfel\nWHERE torolve='N' AND (kartya='1');\nORDER BY ugyfel_nev;"));
        QCOMPARE(lines.at(2), QStringLiteral("WHERE torolve='N' AND (kartya='1');"));
        lines = kQuery;
        QCOMPARE(SetFrom(lines, QStringLiteral("vw_ugyfel")),
                 QStringLiteral("SELECT *\nFROM vw_ugyfel\nWHERE torolve='N';\nORDER BY ugyfel_nev;"));
        lines = kQuery;
        QCOMPARE(SetOrderBy(lines, QStringLiteral("kartya")),
                 QStringLiteral("SELECT *\nFROM ugyfel\nWHERE torolve='N';\nORDER BY kartya;"));
    }

    // Every clause line except SELECT is indented, so this shows which helpers match a keyword
    // only at the very start of a line.
    void lineMatching()
    {
        // SetWhere and SetOrderBy do not trim; AppendWhere and SetFrom do.
        QStringList lines = {QStringLiteral("SELECT 1"), QStringLiteral("  FROM t"),
                             QStringLiteral("  WHERE a=1"), QStringLiteral("  ORDER BY a;")};
        const QString unchanged = lines.join(QLatin1Char('\n'));
        QCOMPARE(SetOrderBy(lines, QStringLiteral("b")), unchanged);
        QCOMPARE(SetWhere(lines, QStringLiteral("b=2"), false), unchanged);
        QCOMPARE(AppendWhere(lines, QStringLiteral(" AND b=2")),
                 QStringLiteral("SELECT 1\n  FROM t\n  WHERE a=1 AND b=2\n  ORDER BY a;"));
        // SetFrom matches the indented line but writes it back as "FROM u", losing the
        // indentation, while AppendWhere keeps it.
        QCOMPARE(SetFrom(lines, QStringLiteral("u")),
                 QStringLiteral("SELECT 1\nFROM u\n  WHERE a=1 AND b=2\n  ORDER BY a;"));

        // Without firstOnly every WHERE line changes (lower case matches too).
        QStringList unions = {QStringLiteral("where a=1"), QStringLiteral("UNION"),
                              QStringLiteral("WHERE a=2")};
        // The lower-case "where" line is matched too, and the rewrite always uses upper-case
        // WHERE.
        QCOMPARE(SetWhere(unions, QStringLiteral("x"), false), QStringLiteral("WHERE x\nUNION\nWHERE x"));
    }

    void likeFilter_data()
    {
        // Columns are the semicolon-separated field names, the search text, whether to prefix "
        // AND ", and the exact expected condition.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withAnd");
        QTest::addColumn<QString>("expected");
        // Each field gives (field LIKE '%text%'), the terms are joined by OR, and the whole group
        // is wrapped in one more pair of parentheses.
        QTest::newRow("two fields") << "ugyfel_nev;kartya"
                                    << "kov" << false
                                    << "((ugyfel_nev LIKE '%kov%') OR (kartya LIKE '%kov%'))";
        QTest::newRow("with AND") << "a"
                                  << "kov" << true << " AND ((a LIKE '%kov%'))";
        QTest::newRow("empty text") << "a;b"
                                    << "" << false << "";
        // The list ends at the first empty name, so b never appears.
        QTest::newRow("stops at an empty name") << "a;;b"
                                                << "x" << false << "((a LIKE '%x%'))";
        QTest::newRow("quote") << "a"
                               << "O'B" << false << "((a LIKE '%O''B%'))";
        // The C++ escapes mean the expected SQL has two backslash characters before the literal
        // percent sign; underscore and backslash get the same prefix.
        QTest::newRow("percent literal") << "a"
                                         << "50%" << false << "((a LIKE '%50\\\\%%'))";
        QTest::newRow("underscore literal") << "a"
                                            << "a_b" << false << "((a LIKE '%a\\\\_b%'))";
        QTest::newRow("backslash literal") << "a"
                                           << "a\\b" << false << "((a LIKE '%a\\\\\\\\b%'))";
        QTest::newRow("parentheses in the text stay")
            << "a;b"
            << "x)(y" << false << "((a LIKE '%x)(y%') OR (b LIKE '%x)(y%'))";
    }
    void likeFilter()
    {
        QFETCH(QString, fields);
        QFETCH(QString, text);
        QFETCH(bool, withAnd);
        QFETCH(QString, expected);
        QCOMPARE(LikeFilter(fields, text, withAnd), expected);
    }

    // With 16 field names, only f1 to f15 produce a LIKE term, so the filter has at most 15
    // fields.
    void likeFilterAtMost15Fields()
    {
        QStringList names;
        for (int i = 1; i <= 16; ++i)
            names << QStringLiteral("f%1").arg(i);
        const QString filter = LikeFilter(names.join(QLatin1Char(';')), QStringLiteral("x"), false);
        QCOMPARE(filter.count(QStringLiteral(" LIKE ")), 15);
        QVERIFY(!filter.contains(QStringLiteral("f16")));
    }

    void likeFilterWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withAnd");
        QTest::addColumn<QString>("expected");
        // Two words each build a LikeFilter-style OR group over a and b, and the groups are joined
        // by AND.
        const QString xy =
            QStringLiteral("(((a LIKE '%x%') OR (b LIKE '%x%')) AND ((a LIKE '%y%') OR (b LIKE '%y%')))");
        QTest::newRow("two words") << "x y" << false << xy;
        // Blanks, commas and semicolons all separate words, and a run of separators counts as a
        // single break.
        QTest::newRow("commas") << "x,,y" << false << xy;
        QTest::newRow("semicolon") << "x;y" << false << xy;
        QTest::newRow("with AND") << "x" << true << " AND (((a LIKE '%x%') OR (b LIKE '%x%')))";
        // Text made only of separators yields an empty string, the same as empty text in
        // LikeFilter.
        QTest::newRow("only separators") << " ,; " << false << "";
        QTest::newRow("leading blanks") << "    x" << false << "(((a LIKE '%x%') OR (b LIKE '%x%')))";
        // Only the first four words are used, so t is dropped.
        QTest::newRow("first four fields only")
            << "p q r s t" << false
            << "(((a LIKE '%p%') OR (b LIKE '%p%')) AND ((a LIKE '%q%') OR (b LIKE '%q%')) AND "
               "((a LIKE '%r%') OR (b LIKE '%r%')) AND ((a LIKE '%s%') OR (b LIKE '%s%')))";
        QTest::newRow("wildcard escaped")
            << "5%" << false << "(((a LIKE '%5\\\\%%') OR (b LIKE '%5\\\\%%')))";
    }
    void likeFilterWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, withAnd);
        QFETCH(QString, expected);
        QCOMPARE(LikeFilterWords(QStringLiteral("a;b"), text, withAnd), expected);
    }

    // What the server makes of the conditions: wildcards in the search text
    // match only themselves, and the Hungarian collation still applies.
    void likeFilterOnTheServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("percent") << "50%"
                                 << "50%";
        QTest::newRow("underscore") << "a_b"
                                    << "a_b";
        QTest::newRow("backslash") << "c\\d"
                                   << "c\\d";
        QTest::newRow("quote") << "O'B"
                               << "O'Brien";
        QTest::newRow("case and accents") << QString::fromUtf8("ÁRVÍZ") << QString::fromUtf8("Árvíztűrő");
        QTest::newRow("o is not ö") << "ott"
                                    << "ott";
        QTest::newRow("two words") << "Brien O"
                                   << "O'Brien";
    }
    void likeFilterOnTheServer()
    {
        // The remaining steps need a database connection; the test database starts empty and only
        // this table is created.
        OVIX_REQUIRE_DB();
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TestDatabase tdb(TestDatabase::Content::Empty);
        tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE t (nev VARCHAR(40));"));
        // Each pair sets a value the search should find next to one a wrongly read wildcard or a
        // missing accent would also match, such as 50% against 500 and ott against ött.
        const QStringList values = {QStringLiteral("50%"),     QStringLiteral("500"),
                                    QStringLiteral("a_b"),     QStringLiteral("axb"),
                                    QStringLiteral("c\\d"),    QStringLiteral("cd"),
                                    QStringLiteral("O'Brien"), QString::fromUtf8("Árvíztűrő"),
                                    QStringLiteral("ott"),     QString::fromUtf8("ött")};
        for (const QString& v : values)
            ExecSql(QStringLiteral("INSERT INTO t VALUES (%1);").arg(QuoteSql(v)));

        // Text with a space goes to LikeFilterWords, so "Brien O" finds O'Brien even though the
        // words come in a different order.
        const QString filter = text.contains(QLatin1Char(' '))
                                   ? LikeFilterWords(QStringLiteral("nev"), text, true)
                                   : LikeFilter(QStringLiteral("nev"), text, true);
        // withAnd is true because the condition follows "WHERE 1=1" and must start with " AND ".
        QSqlQuery q = OpenQuery(QStringLiteral("SELECT nev FROM t WHERE 1=1") + filter + QLatin1Char(';'));
        QStringList found;
        while (q.next())
            found << q.value(0).toString();
        // Comparing against a one-element list demands exactly one matching row: the expected
        // value and none of its look-alikes.
        QCOMPARE(found, QStringList{expected});
    }
};

// Runs the tests without a GUI application; the moc include is needed because TestQueryText is
// declared with Q_OBJECT in this source file.
QTEST_GUILESS_MAIN(TestQueryText)
#include "tst_querytext.moc"
