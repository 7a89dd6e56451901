/*
 * Tests the ini file reader and writer and the form position store built on it. Each test works on
 * a file in a temporary folder. A test writes through `IniFile` or raw `QFile` and then compares
 * the exact bytes, the value read back or the file mode. The helpers convert between octal Unix
 * modes and Qt permission flags so the tests can state modes in octal. The form geometry tests
 * point the data folder and the screen work area at test values before saving and loading bounds.
 */
#include "core/codec.h"
#include "core/errors.h"
#include "core/formgeometry.h"
#include "core/inifile.h"
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

    static QFileDevice::Permissions ModeToPermissions(int mode)
    {
        // Only the four bits the test rows use are mapped. Owner and User are both set, so the
        // mode holds whether Qt checks the file's owner or the current user.
        QFileDevice::Permissions p;
        if (mode & 0400)
            p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
        if (mode & 0200)
            p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
        if (mode & 0040)
            p |= QFileDevice::ReadGroup;
        if (mode & 0004)
            p |= QFileDevice::ReadOther;
        return p;
    }

    // Maps all nine bits, so any looser mode a write leaves behind shows up in the comparison.
    static int PermissionsToMode(QFileDevice::Permissions p)
    {
        const std::pair<QFileDevice::Permission, int> bits[] = {
            {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
            {QFileDevice::ReadGroup, 0040}, {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
            {QFileDevice::ReadOther, 0004}, {QFileDevice::WriteOther, 0002}, {QFileDevice::ExeOther, 0001}};
        int mode = 0;
        for (const auto& [bit, value] : bits)
            if (p & bit)
                mode |= value;
        return mode;
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        // A missing or unreadable file gives an empty array, not an error.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void createdWithItsFolderOnFirstWrite()
    {
        QTemporaryDir dir;
        const IniFile ini(dir.path() + QStringLiteral("/a/b/Ovix.ini"));
        // Reading a missing file returns the default and must not create the file.
        QCOMPARE(ini.read(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QVERIFY(!QFile::exists(ini.path()));
        ini.write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("érték"));
        // The first write creates both missing folders and the file. The value is stored in
        // Windows-1250 with CRLF line ends.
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
        // Section and key names match whatever their letter case: "screen"/"LEFT" finds
        // "[Screen]"/"Left".
        QCOMPARE(ini.readInt(QStringLiteral("screen"), QStringLiteral("LEFT"), 0), 5);
        ini.writeInt(QStringLiteral("SCREEN"), QStringLiteral("left"), 7);
        ini.writeInt(QStringLiteral("Screen"), QStringLiteral("Top"), 3);
        ini.write(QStringLiteral("Uj"), QStringLiteral("B"), QStringLiteral("2"));
        // The rewritten key keeps its place but takes the case it was written with ("left=7"). A
        // new key goes to the end of its section, before the blank line. A new section is appended
        // after a blank line. The comment and the unknown "Idegen" line survive.
        QCOMPARE(ReadAll(path), QByteArray("; megjegyzes\r\n[Screen]\r\nleft=7\r\nIdegen=x y\r\nTop=3\r\n\r\n"
                                           "[Masik]\r\nA=1\r\n\r\n[Uj]\r\nB=2\r\n"));
        // A key that is not in the section ("nincs") is ignored, not an error.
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
        // Removing keys with nothing to write must not create an empty file.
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
        // A stored value that is not a number makes `readInt` fall back to its default of 42.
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
        // A folder cannot be created under /proc, so the write raises instead of failing silently.
        const IniFile ini(QStringLiteral("/proc/nincs/Ovix.ini"));
        QVERIFY_THROWS_EXCEPTION(OvixError,
                                 ini.write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    }

    // The file holds every connection's password: owner only, and never
    // looser than it already was.
    void modeIsOwnerOnly_data()
    {
        QTest::addColumn<int>("existing"); // -1: no file yet
        QTest::addColumn<int>("expected");
        QTest::newRow("new file") << -1 << 0600;
        // An existing 0644 file is tightened to 0600 on write.
        QTest::newRow("readable by all") << 0644 << 0600;
        QTest::newRow("owner only") << 0600 << 0600;
        // A read-only owner file stays 0400: the write never adds a bit the file lacked.
        QTest::newRow("read-only owner") << 0400 << 0400;
    }

    void modeIsOwnerOnly()
    {
        QFETCH(int, existing);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Ovix.ini");
        if (existing >= 0) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[S]\r\nA=1\r\n");
            f.close();
            // The permissions are set after the content is written, so a 0400 file still holds its
            // section.
            QVERIFY(f.setPermissions(ModeToPermissions(existing)));
        }
        IniFile(path).write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
        QCOMPARE(PermissionsToMode(QFile::permissions(path)), expected);
    }

    // A file that is there but cannot be read is not taken for an empty one
    // and overwritten (a folder stands in for it: root reads any file).
    void unreadableFileIsNeitherReadNorReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Ovix.ini");
        // A folder at the ini path stands for an existing file that cannot be read.
        QVERIFY(QDir().mkdir(path));
        const IniFile ini(path);
        QVERIFY_THROWS_EXCEPTION(OvixError, ini.read(QStringLiteral("S"), QStringLiteral("K"), QString()));
        QVERIFY_THROWS_EXCEPTION(OvixError, ini.writeInt(QStringLiteral("S"), QStringLiteral("K"), 1));
        // The folder is still there after both calls, so nothing replaced it.
        QVERIFY(QFileInfo(path).isDir());
    }

    // What the Windows-1250 file cannot hold is refused, not stored as '?'.
    void textOutsideTheCodePageIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Hungarian") << QStringLiteral("C:/Mentés/Árvíztűrő tükörfúrógép") << true;
        // The euro sign is in Windows-1250, so it is stored.
        QTest::newRow("euro sign") << QStringLiteral("/srv/€") << true;
        // o with tilde and emoji have no Windows-1250 byte, so the write is refused.
        QTest::newRow("o with tilde") << QStringLiteral("/home/Tõnu") << false;
        QTest::newRow("emoji") << QStringLiteral("/képek/😀") << false;
    }

    void textOutsideTheCodePageIsRefused()
    {
        QFETCH(QString, value);
        QFETCH(bool, stored);
        QTemporaryDir dir;
        const IniFile ini(dir.path() + QStringLiteral("/Ovix.ini"));
        // The earlier value must survive a refused write.
        ini.write(QStringLiteral("Database"), QStringLiteral("SavePath"), QStringLiteral("régi"));
        try {
            ini.write(QStringLiteral("Database"), QStringLiteral("SavePath"), value);
            QVERIFY(stored);
        } catch (const OvixError& e) {
            QVERIFY(!stored);
            // The refusal message must name the key, so the user can tell which setting failed.
            QVERIFY2(e.message().contains(QStringLiteral("SavePath")), qPrintable(e.message()));
        }
        QCOMPARE(ini.read(QStringLiteral("Database"), QStringLiteral("SavePath"), QString()),
                 stored ? value : QStringLiteral("régi"));
    }

    void formBoundsFitting_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("fitted");
        const QRect same(100, 50, 400, 300);
        QTest::newRow("fits") << same << same;
        // Against a 1280×1000 work area, a 2000-wide form is cut to 1280 and moved to x = 0.
        QTest::newRow("too wide") << QRect(30, 10, 2000, 300) << QRect(0, 10, 1280, 300);
        // x = 900 plus width 500 ends at 1400, past 1280, so x moves back to 1280 - 500 = 780.
        QTest::newRow("sticks out right") << QRect(900, 10, 500, 300) << QRect(780, 10, 500, 300);
        // A left edge past the work area's right side is reset to 0, not pulled back to 780.
        QTest::newRow("left past the edge") << QRect(1300, 10, 500, 300) << QRect(0, 10, 500, 300);
        // Height 1200 is cut to the 1000 available and y moves to 0. Width and x stay as stored.
        QTest::newRow("too tall") << QRect(10, 20, 300, 1200) << QRect(10, 0, 300, 1000);
        // y = 900 plus height 200 ends at 1100, past 1000, so y moves up to 800.
        QTest::newRow("sticks out below") << QRect(10, 900, 300, 200) << QRect(10, 800, 300, 200);
    }
    void formBoundsFitting()
    {
        QFETCH(QRect, stored);
        QTemporaryDir dir;
        SetDataDirForTests(dir.path());
        SetWorkArea(QRect(0, 0, 1280, 1000));
        // `SaveFormBounds` takes the height before the width.
        SaveFormBounds(QStringLiteral("frm_Teszt"), stored.x(), stored.y(), stored.height(), stored.width());
        // The 1×1 default size is never used here, because bounds are stored for this form.
        QTEST(LoadFormBounds(QStringLiteral("frm_Teszt"), 1, 1), "fitted");
    }

    void formDefaults()
    {
        QTemporaryDir dir;
        SetDataDirForTests(dir.path());
        SetWorkArea(QRect(0, 0, 1280, 1000));
        // A form with nothing stored opens at (10, 10), and `LoadFormBounds` uses the size it was
        // given.
        QCOMPARE(LoadFormPos(QStringLiteral("frm_Init")), QPoint(10, 10));
        QCOMPARE(LoadFormBounds(QStringLiteral("frm_Init"), 640, 480), QRect(10, 10, 640, 480));
        SaveFormPos(QStringLiteral("frm_Init"), 33, 44);
        QCOMPARE(LoadFormPos(QStringLiteral("frm_Init")), QPoint(33, 44));
        SetDataDirForTests(QStringLiteral("/proc/nincs"));
        // Saving into an unwritable data folder must not throw.
        SaveFormPos(QStringLiteral("frm_Init"), 1, 2); // an unwritable file is ignored
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
