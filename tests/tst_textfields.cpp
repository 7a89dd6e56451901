/*
 * Data-driven Qt tests pin down the text helpers: field extraction by a set of delimiters, lenient
 * integer parsing with its numeric-part step, zero padding, range fallback, left/right substrings
 * and the EAN-8 check digit. Each _data slot fills a table, and QTest runs the matching slot once
 * per row. That slot fetches the columns by name and type, which must match how they were added.
 * Invalid EAN-8 input is expected to throw OvixError rather than return a value.
 */
#include "core/errors.h"
#include "core/textfields.h"

#include <QTest>

class TestTextFields : public QObject
{
    Q_OBJECT

private slots:
    // Fields are numbered from 1. The rows require an empty string for n = 0, for n past the last
    // field, for an empty field between adjacent delimiters and for the field after a trailing
    // delimiter. Text without a delimiter is itself field 1. For "a;b;;d" the fields are a, b,
    // empty and d, so n = 3 gives "" and n = 4 gives "d".
    void nthField_data()
    {
        QTest::addColumn<QString>("delimiters");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << ";"
                               << "a;b;;d" << 1 << "a";
        QTest::newRow("empty between two delimiters") << ";"
                                                      << "a;b;;d" << 3 << "";
        QTest::newRow("last") << ";"
                              << "a;b;;d" << 4 << "d";
        QTest::newRow("beyond the last") << ";"
                                         << "a;b;;d" << 5 << "";
        QTest::newRow("zero") << ";"
                              << "a;b" << 0 << "";
        QTest::newRow("trailing delimiter") << ";"
                                            << "a;" << 2 << "";
        // Every character of the delimiter string splits the text: ";," cuts "a,b;c" at both the
        // comma and the semicolon, so field 3 is "c".
        QTest::newRow("any of several") << ";,"
                                        << "a,b;c" << 3 << "c";
        QTest::newRow("no delimiter in text") << ";"
                                              << "abc" << 1 << "abc";
    }
    void nthField()
    {
        QFETCH(QString, delimiters);
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(NthField(delimiters, text, n), expected);
    }

    // The rows require NumericPart to keep digits, a leading minus and only the first comma or
    // point, and to drop blanks, letters and later signs. They require LenientStrToInt to give 0
    // when that part still holds a separator, is empty, is a bare minus or does not fit in an int.
    void lenientStrToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numericPart");
        QTest::addColumn<int>("expected");
        QTest::newRow("unit after the number") << "12 db"
                                               << "12" << 12;
        QTest::newRow("negative") << "-5"
                                  << "-5" << -5;
        // A minus counts only at the start: in "1-2" it is dropped and the digits join to 12.
        QTest::newRow("inner minus dropped") << "1-2"
                                             << "12" << 12;
        QTest::newRow("decimal comma") << "12,5"
                                       << "12,5" << 0;
        QTest::newRow("thousands point") << "1.000"
                                         << "1.000" << 0;
        // Only the first separator survives, so "1,2.3" becomes "1,23", which is still not an
        // integer and yields 0.
        QTest::newRow("second separator dropped") << "1,2.3"
                                                  << "1,23" << 0;
        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("blanks around") << "  7 "
                                       << "7" << 7;
        QTest::newRow("minus alone") << "-"
                                     << "-" << 0;
        // Eleven digits are beyond the range of a 32-bit int (at most 2147483647), so the
        // conversion falls back to 0.
        QTest::newRow("overflow") << "99999999999"
                                  << "99999999999" << 0;
    }
    void lenientStrToInt()
    {
        QFETCH(QString, text);
        QFETCH(QString, numericPart);
        QFETCH(int, expected);
        // Both steps are checked on the same input, so a failing row shows whether the filtering
        // or the conversion went wrong.
        QCOMPARE(NumericPart(text), numericPart);
        QCOMPARE(LenientStrToInt(text), expected);
    }

    // PadNumber only widens: a value as wide as or wider than the width comes back unchanged, so
    // 123456 at width 5 stays six characters.
    void padNumber_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << 42 << 5 << "00042";
        QTest::newRow("longer unchanged") << 123456 << 5 << "123456";
        QTest::newRow("exact width") << 12345 << 5 << "12345";
    }
    void padNumber()
    {
        QFETCH(int, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(PadNumber(value, width, QLatin1Char('0')), expected);
    }

    // InRangeOr(low, high, value, fallback) gives the value when it lies within the inclusive
    // bounds and the fallback otherwise, so 1 and 12 pass while 0 and 13 give -1. StrRight clamps
    // a count larger than the string to the whole string. StrLeft with a negative count gives a
    // null QString.
    void inRangeOrAndSubstrings()
    {
        QCOMPARE(InRangeOr(1, 12, 1, -1), 1);
        QCOMPARE(InRangeOr(1, 12, 12, -1), 12);
        QCOMPARE(InRangeOr(1, 12, 13, -1), -1);
        QCOMPARE(InRangeOr(1, 12, 0, -1), -1);
        QCOMPARE(StrLeft(QStringLiteral("abcdef"), 2), QStringLiteral("ab"));
        QCOMPARE(StrRight(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
        QCOMPARE(StrRight(QStringLiteral("ab"), 5), QStringLiteral("ab"));
        QCOMPARE(StrLeft(QStringLiteral("ab"), -1), QString());
    }

    // The result is a one-character string. Only the first seven characters are weighed and the
    // rest is ignored.
    void ean8CheckDigit_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // EAN-8 weights alternate 3,1 from the left: 3·3+2+3·1+2+3·2+0+3·1 = 25, and (10 − 25 mod
        // 10) mod 10 = 5. For 9900003 the sum is 45, which also gives 5.
        QTest::newRow("3212201") << "3212201"
                                 << "5";
        QTest::newRow("9900003") << "9900003"
                                 << "5";
        // All zeros sum to 0, and the check digit wraps to 0 instead of 10.
        QTest::newRow("check digit 0") << "0000000"
                                       << "0";
        QTest::newRow("only the first seven count") << "3212201xyz"
                                                    << "5";
    }
    void ean8CheckDigit()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(Ean8CheckDigit(code), expected);
    }

    // A letter, fewer than seven characters, a leading blank that pushes a non-digit into the
    // first seven, or a digit outside ASCII must each throw instead of returning a digit.
    void ean8CheckDigitRefusesNonDigits_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("letter") << "32122A1";
        QTest::newRow("too short") << "321220";
        QTest::newRow("blank") << " 3212201";
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("321220\u0663");
    }
    void ean8CheckDigitRefusesNonDigits()
    {
        QFETCH(QString, code);
        // The row fails if nothing is thrown or if an exception of another type escapes.
        QVERIFY_THROWS_EXCEPTION(OvixError, Ean8CheckDigit(code));
    }
};

// No widgets are involved, so a QCoreApplication is enough to run the slots.
QTEST_GUILESS_MAIN(TestTextFields)
#include "tst_textfields.moc"
