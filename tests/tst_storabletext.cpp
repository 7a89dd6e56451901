/*
 * Tests the Latin-2 guard on stored text. FirstCharOutsideLatin2 must return the first character
 * the encoding lacks, or empty when all fit. RequireStorableText must throw an OvixError naming
 * the field label and the character. EditRow::post must apply the same guard, so a refused row
 * leaves ugyfel unchanged. rowWriting reuses the first test's data, so each case is checked both
 * on the bare function and through a database write.
 */
#include "core/editrow.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/storabletext.h"
#include "support/testdb.h"

#include <QTest>

// The database's latin2 columns would turn every character they lack into
// '?' without a word; such text is refused before anything is written.
class TestStorableText : public QObject
{
    Q_OBJECT

private slots:
    void firstCharOutsideLatin2_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusedChar"); // empty: stored unchanged
        QTest::newRow("Hungarian pangram") << QStringLiteral("Árvíztűrő tükörfúrógép") << QString();
        QTest::newRow("o with tilde") << QStringLiteral("Tõnu") << QStringLiteral("õ");
        QTest::newRow("euro sign") << QStringLiteral("10 €") << QStringLiteral("€");
        // The emoji is a surrogate pair, and the expected string holds both halves.
        QTest::newRow("emoji") << QStringLiteral("Kati 😀") << QStringLiteral("😀");
    }

    void firstCharOutsideLatin2()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusedChar);
        QCOMPARE(FirstCharOutsideLatin2(text), refusedChar);
    }

    // The refusal names the field and the character (an emoji with its code).
    void refusalNamesFieldAndCharacter()
    {
        try {
            RequireStorableText(QStringLiteral("Kati 😀"), QStringLiteral("Vendég"));
            QFAIL("not refused");
        } catch (const OvixError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("„Vendég”")), qPrintable(e.message()));
            // The code point follows in U+ hex form, here five digits.
            QVERIFY2(e.message().contains(QStringLiteral("„😀” (U+1F600)")), qPrintable(e.message()));
        }
    }

    // Through the row writing of the editors: stored unchanged, or refused
    // with nothing written.
    void rowWriting_data() { firstCharOutsideLatin2_data(); }

    void rowWriting()
    {
        OVIX_REQUIRE_DB();
        QFETCH(QString, text);
        QFETCH(QString, refusedChar);
        TestDatabase database;
        // A separately named connection, so the reads and writes all go to this database.
        const QSqlDatabase db = database.connect(QStringLiteral("storable"));
        EditRow row(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"), db);
        row.insert();
        // The label is the name the refusal is expected to quote.
        row.setLabel(QStringLiteral("ugyfel_nev"), QStringLiteral("Vendég"));
        row.setValue(QStringLiteral("kartya"), QStringLiteral("12345670"));
        row.setValue(QStringLiteral("ugyfel_nev"), text);
        // Row count before posting; a refused post must leave it unchanged.
        const int before = SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel;"), -1, db);
        try {
            // post returns the new key, which is used to read back the stored name.
            const int key = row.post();
            QVERIFY(refusedChar.isEmpty());
            QCOMPARE(SqlStr(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = %1;").arg(key),
                            QString(), db),
                     text);
        } catch (const OvixError& e) {
            QVERIFY2(!refusedChar.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(refusedChar), qPrintable(e.message()));
            QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel;"), -1, db), before);
        }
    }
};

QTEST_GUILESS_MAIN(TestStorableText)
#include "tst_storabletext.moc"
