#include "core/codec.h"
#include "core/errors.h"
#include "core/formgeometry.h"
#include "core/inifile.h"
#include "core/paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void createdWithItsFolderOnFirstWrite()
    {
        QTemporaryDir dir;
        const IniFile ini(dir.path() + QStringLiteral("/a/b/Ovix.ini"));
        QCOMPARE(ini.read(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QVERIFY(!QFile::exists(ini.path()));
        ini.write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("érték"));
        QCOMPARE(ReadAll(ini.path()), QByteArray("[S]\r\nK=") + ToCp1250(QStringLiteral("érték")) + "\r\n");
    }

    void keepsOtherContentAndMatchesNamesInAnyCase()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Ovix.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; megjegyzes\r\n[Screen]\r\nLeft=5\r\nIdegen=x y\r\n\r\n[Masik]\r\nA=1\r\n");
        f.close();
        const IniFile ini(path);
        QCOMPARE(ini.readInt(QStringLiteral("screen"), QStringLiteral("LEFT"), 0), 5);
        ini.writeInt(QStringLiteral("SCREEN"), QStringLiteral("left"), 7);
        ini.writeInt(QStringLiteral("Screen"), QStringLiteral("Top"), 3);
        ini.write(QStringLiteral("Uj"), QStringLiteral("B"), QStringLiteral("2"));
        QCOMPARE(ReadAll(path), QByteArray("; megjegyzes\r\n[Screen]\r\nleft=7\r\nIdegen=x y\r\nTop=3\r\n\r\n"
                                           "[Masik]\r\nA=1\r\n\r\n[Uj]\r\nB=2\r\n"));
        ini.removeKeys(QStringLiteral("Screen"), {QStringLiteral("LEFT"), QStringLiteral("nincs")});
        QVERIFY(!ini.hasKey(QStringLiteral("Screen"), QStringLiteral("Left")));
        QVERIFY(ini.hasKey(QStringLiteral("Screen"), QStringLiteral("Top")));

        // Removing and writing in one go: the written keys go to the end of
        // their section, the rest of the file stays.
        ini.replaceKeys(QStringLiteral("Screen"), {QStringLiteral("top"), QStringLiteral("Idegen")},
                        {{QStringLiteral("Idegen"), "z"}, {QStringLiteral("Width"), "9"}});
        QCOMPARE(ReadAll(path), QByteArray("; megjegyzes\r\n[Screen]\r\nIdegen=z\r\nWidth=9\r\n\r\n"
                                           "[Masik]\r\nA=1\r\n\r\n[Uj]\r\nB=2\r\n"));
    }

    void removingFromAMissingFileCreatesNothing()
    {
        QTemporaryDir dir;
        const IniFile ini(dir.path() + QStringLiteral("/Ovix.ini"));
        ini.replaceKeys(QStringLiteral("S"), {QStringLiteral("K")}, {});
        QVERIFY(!QFile::exists(ini.path()));
    }

    void yesNoAndIntegers_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("asInt");
        QTest::newRow("0") << QByteArray("0") << false << 0;
        QTest::newRow("1") << QByteArray("1") << true << 1;
        QTest::newRow("-3") << QByteArray("-3") << true << -3;
        QTest::newRow("not a number gives the default") << QByteArray("igen") << true << 42;
    }
    void yesNoAndIntegers()
    {
        QFETCH(QByteArray, stored);
        QTemporaryDir dir;
        const IniFile ini(dir.path() + QStringLiteral("/Ovix.ini"));
        ini.writeBytes(QStringLiteral("S"), QStringLiteral("K"), stored);
        QTEST(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), "asBool");
        QTEST(ini.readInt(QStringLiteral("S"), QStringLiteral("K"), 42), "asInt");
    }

    void unwritableFileRaises()
    {
        const IniFile ini(QStringLiteral("/proc/nincs/Ovix.ini"));
        QVERIFY_THROWS_EXCEPTION(OvixError,
                                 ini.write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    }

    void formBoundsFitting_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("fitted");
        const QRect same(100, 50, 400, 300);
        QTest::newRow("fits") << same << same;
        QTest::newRow("too wide") << QRect(30, 10, 2000, 300) << QRect(0, 10, 1280, 300);
        QTest::newRow("sticks out right") << QRect(900, 10, 500, 300) << QRect(780, 10, 500, 300);
        QTest::newRow("left past the edge") << QRect(1300, 10, 500, 300) << QRect(0, 10, 500, 300);
        QTest::newRow("too tall") << QRect(10, 20, 300, 1200) << QRect(10, 0, 300, 1000);
        QTest::newRow("sticks out below") << QRect(10, 900, 300, 200) << QRect(10, 800, 300, 200);
    }
    void formBoundsFitting()
    {
        QFETCH(QRect, stored);
        QTemporaryDir dir;
        SetDataDirForTests(dir.path());
        SetWorkArea(QRect(0, 0, 1280, 1000));
        SaveFormBounds(QStringLiteral("frm_Teszt"), stored.x(), stored.y(), stored.height(), stored.width());
        QTEST(LoadFormBounds(QStringLiteral("frm_Teszt"), 1, 1), "fitted");
    }

    void formDefaults()
    {
        QTemporaryDir dir;
        SetDataDirForTests(dir.path());
        SetWorkArea(QRect(0, 0, 1280, 1000));
        QCOMPARE(LoadFormPos(QStringLiteral("frm_Init")), QPoint(10, 10));
        QCOMPARE(LoadFormBounds(QStringLiteral("frm_Init"), 640, 480), QRect(10, 10, 640, 480));
        SaveFormPos(QStringLiteral("frm_Init"), 33, 44);
        QCOMPARE(LoadFormPos(QStringLiteral("frm_Init")), QPoint(33, 44));
        SetDataDirForTests(QStringLiteral("/proc/nincs"));
        SaveFormPos(QStringLiteral("frm_Init"), 1, 2); // an unwritable file is ignored
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
