/*
 * Tests ScrambleText and UnscrambleText from core/scramble.h, using ToCp1250 from core/codec.h to
 * build accented input. The round-trip rows check the length and layout of the scrambled form byte
 * by byte. Further tests check that repeated scrambling varies and how short or foreign input is
 * unscrambled.
 */
#include "core/codec.h"
#include "core/scramble.h"

#include <QTest>

class TestScramble : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("connection entry") << QByteArray("ovix;127.0.0.1;3306;root;titok;Uszoda");
        // Unscrambling subtracts one, so 0x00 is stored as 0x01 and 0xFF is stored as 0x00.
        QTest::newRow("NUL and FF wrap") << QByteArray("\x00\xFF\x00", 3);
        QTest::newRow("accented") << ToCp1250(QString::fromUtf8("Árvíztűrő tükörfúrógép"));
        QByteArray all;
        for (int c = 0; c < 256; ++c)
            all += static_cast<char>(c);
        QTest::newRow("every byte") << all;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, plain);
        const QByteArray scrambled = ScrambleText(plain);
        // Three leading filler bytes, then two bytes per text byte: "jelszo" (6 bytes) gives 15,
        // empty input gives 3.
        QCOMPARE(scrambled.size(), 3 + 2 * plain.size());
        QCOMPARE(UnscrambleText(scrambled), plain);
        // The filler bytes lie in '!'..'W'; each text byte is stored one higher.
        for (qsizetype i = 0; i < scrambled.size(); ++i) {
            const auto b = static_cast<unsigned char>(scrambled.at(i));
            // After the three leading bytes, text sits at odd indices and filler at even ones:
            // index 5 holds text byte (5 - 3) / 2 = 1 plus one.
            if (i < 3 || i % 2 == 0)
                QVERIFY2(b >= 33 && b <= 87, qPrintable(QString::number(i)));
            else
                QCOMPARE(b,
                         static_cast<unsigned char>(static_cast<unsigned char>(plain.at((i - 3) / 2)) + 1));
        }
    }

    void differsEveryTime()
    {
        const QByteArray plain("jelszo");
        QSet<QByteArray> forms;
        for (int i = 0; i < 20; ++i)
            forms.insert(ScrambleText(plain));
        // Twenty calls need only two distinct results, since equal random filler can repeat.
        QVERIFY(forms.size() > 1);
    }

    void unscrambleShortOrForeign_data()
    {
        QTest::addColumn<QByteArray>("scrambled");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("three bytes") << QByteArray("!!!") << QByteArray();
        QTest::newRow("four bytes") << QByteArray("!!!b") << QByteArray("a");
        // Only the odd positions from index 3 are read, so a trailing filler byte is not needed:
        // "!!!b!c" takes 'b' and 'c'.
        QTest::newRow("odd tail") << QByteArray("!!!b!c") << QByteArray("ab");
        QTest::newRow("zero wraps to FF") << QByteArray("!!!\x00!", 5) << QByteArray("\xFF");
    }
    void unscrambleShortOrForeign()
    {
        QFETCH(QByteArray, scrambled);
        QFETCH(QByteArray, plain);
        QCOMPARE(UnscrambleText(scrambled), plain);
    }
};

QTEST_GUILESS_MAIN(TestScramble)
#include "tst_scramble.moc"
