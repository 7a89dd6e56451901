/*
 * Table-driven tests of two SQL text helpers. QuoteSql must wrap a value in single quotes,
 * doubling quotes and backslashes and escaping line breaks. FloatToSql must write a double with a
 * point, no grouping and at most 15 significant digits. Each _data slot lists inputs with their
 * exact expected text, and neither test needs a database.
 */
#include "core/sqltext.h"

#include <QTest>

class TestSqlText : public QObject
{
    Q_OBJECT

private slots:
    void quoteSql_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inner quote doubled") << "O'Brien"
                                             << "'O''Brien'";
        // A null string is quoted as an empty literal, not as SQL NULL.
        QTest::newRow("NULL gives the empty literal") << QString() << "''";
        QTest::newRow("backslash doubled") << "a\\b"
                                           << "'a\\\\b'";
        QTest::newRow("line break escaped") << "x\r\ny"
                                            << "'x\\r\\ny'";
        // For input backslash then quote, the backslash is doubled and the quote is doubled, all
        // inside the outer quotes.
        QTest::newRow("backslash before quote") << "\\'"
                                                << "'\\\\'''";
    }
    void quoteSql()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(QuoteSql(value), expected);
    }

    void floatToSql_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 14650.0 << "14650";
        QTest::newRow("decimal point") << 1350.5 << "1350.5";
        QTest::newRow("negative") << -0.25 << "-0.25";
        // As a double, 0.1 + 0.2 is 0.30000000000000004; rounded to 15 significant digits it gives
        // 0.3.
        QTest::newRow("15 significant digits") << 0.1 + 0.2 << "0.3";
        // Twelve digits fit within 15, so the number is written whole, with no group separators
        // and no exponent.
        QTest::newRow("no grouping for large") << 123456789012.0 << "123456789012";
    }
    void floatToSql()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FloatToSql(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
