/*
 * Tests the configuration-file side of settings: numbered connection strings stored scrambled
 * under the Adatbazis section, the startup chooser built from them, allocation of free numbers,
 * renumbering rewrites, parsing of single connection entries, and the plain keys with their
 * defaults. Each test writes into its own subfolder of one temporary directory through FreshIni.
 * It seeds entries with Put in the same encoded form the program reads, then drives the settings
 * functions and checks what they return or leave in the file.
 */
#include "common/settings.h"
#include "core/codec.h"
#include "core/connectionlist.h"
#include "core/errors.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/scramble.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives each test its own folder under m_dir, so entries written by one test never show up in
    // another test's file.
    IniFile FreshIni(const QString& name)
    {
        return IniFile(m_dir.path() + QLatin1Char('/') + name + QStringLiteral("/Ovix.ini"));
    }
    // Stores conStr under key ConStr<n> in the encoded form: converted to CP1250 bytes, then
    // scrambled, so every read goes through the real decoding path.
    static void Put(const IniFile& ini, int n, const QString& conStr)
    {
        ini.writeBytes(QStringLiteral("Adatbazis"), QStringLiteral("ConStr%1").arg(n),
                       ScrambleText(ToCp1250(conStr)));
    }

private slots:
    void startupOffersNamedEntriesOfKeys1To25()
    {
        const IniFile ini = FreshIni(QStringLiteral("choices"));
        Put(ini, 1, QStringLiteral("db1;host;3306;u;p;A"));
        // Key 2 ends in an empty name, so it stays in the editor's list but is not offered at
        // startup.
        Put(ini, 2, QStringLiteral("db2;host;3306;u;p;"));
        // A trailing semicolon still yields the name C.
        Put(ini, 3, QStringLiteral("db3;host;3306;u;p;C;"));
        // Key 30 lies outside 1 to 25, so it is never offered, though the editor still lists it.
        Put(ini, 30, QStringLiteral("db30;host;3306;u;p;Távoli"));
        ini.writeBytes(QStringLiteral("Adatbazis"), QStringLiteral("ConStr4"), "xy"); // does not unscramble

        const StartupChoices c = ReadStartupChoices(ini);
        // Labels read "key; name" in key order, for keys 1 and 3 only.
        QCOMPARE(c.labels, (QStringList{QStringLiteral("1; A"), QStringLiteral("3; C")}));
        QCOMPARE(ConnectionEntry::parse(c.entries[1]).database, QStringLiteral("db3"));
        // The editor's list keeps the unnamed and out-of-range entries but drops key 4, whose
        // bytes do not unscramble.
        QCOMPARE(ReadConnectionList(ini).size(), 4); // the editor sees 1, 2, 3 and 30

        TBeall beall;
        MainGeometry geometry;
        QStringList offered;
        // Returns 1 only for the expected caption, so a wrong caption turns into -1 and an Aborted
        // result. Index 1 is the second offered label, which is key 3.
        const auto chooseSecond = [&](const StartupChoices& choices, const QString& caption) {
            offered = choices.labels;
            return caption == QStringLiteral("Ovix.Net program adatbázis választás") ? 1 : -1;
        };
        QCOMPARE(LoadSettings(ini, beall, geometry, chooseSecond), LoadSettingsResult::Ready);
        // The chosen entry is taken verbatim, trailing semicolon included.
        QCOMPARE(beall.ConStr, QStringLiteral("db3;host;3306;u;p;C;"));

        const auto cancel = [](const StartupChoices&, const QString&) { return -1; };
        // A chooser result of -1 stops loading.
        QCOMPARE(LoadSettings(ini, beall, geometry, cancel), LoadSettingsResult::Aborted);
    }

    void withoutEntriesTheChooserIsNotShown()
    {
        const IniFile ini = FreshIni(QStringLiteral("empty"));
        TBeall beall;
        beall.ConStr = QStringLiteral("régi");
        MainGeometry geometry;
        bool asked = false;
        const auto chooser = [&](const StartupChoices&, const QString&) {
            asked = true;
            return 0;
        };
        QCOMPARE(LoadSettings(ini, beall, geometry, chooser), LoadSettingsResult::Ready);
        QVERIFY(!asked);
        // With nothing to choose, the earlier connection string is cleared rather than kept.
        QVERIFY(beall.ConStr.isEmpty());
    }

    void newEntryTakesTheSmallestFreeNumber()
    {
        const IniFile ini = FreshIni(QStringLiteral("free"));
        QCOMPARE(FreeConnectionNumber(ini), 1);
        Put(ini, 1, QStringLiteral("a;h;1;u;p;A"));
        Put(ini, 3, QStringLiteral("c;h;1;u;p;C"));
        // The search starts at 1, and with keys 1 and 3 taken the new entry fills the gap at 2.
        QCOMPARE(StoreNewConnection(ini, QStringLiteral("b;h;3306;u;p;B")), 2);
        QCOMPARE(ReadConStr(ini, 2), QStringLiteral("b;h;3306;u;p;B"));
        for (int n = 4; n <= 100; ++n)
            Put(ini, n, QStringLiteral("x;h;1;u;p;X"));
        // With 1 to 100 all taken, no free number is found and 0 is reported; StoreNewConnection
        // then still stores the entry, under key 0.
        QCOMPARE(FreeConnectionNumber(ini), 0);
        QCOMPARE(StoreNewConnection(ini, QStringLiteral("z;h;1;u;p;Z")), 0);
        QCOMPARE(ReadConStr(ini, 0), QStringLiteral("z;h;1;u;p;Z"));
    }

    void listRewriteRenumbersWithTrailingSemicolon()
    {
        const IniFile ini = FreshIni(QStringLiteral("rewrite"));
        Put(ini, 5, QStringLiteral("b;h;3306;u;p;Bárány"));
        Put(ini, 9, QStringLiteral("a;h;3306;u;p;Alma"));
        const QByteArray before = ini.readBytes(QStringLiteral("Adatbazis"), QStringLiteral("ConStr5"), {});
        // The editor's order: by display name.
        const QStringList rows{ConnectionEntry::parse(ReadConStr(ini, 9)).toListConStr(),
                               ConnectionEntry::parse(ReadConStr(ini, 5)).toListConStr()};
        // Rows become keys 1 and 2 in list order, whatever their old numbers were, and the old
        // keys are removed.
        WriteConnectionList(ini, rows);
        QCOMPARE(ReadConStr(ini, 1), QStringLiteral("a;h;3306;u;p;Alma;"));
        QCOMPARE(ReadConStr(ini, 2), QStringLiteral("b;h;3306;u;p;Bárány;"));
        QVERIFY(!ini.hasKey(QStringLiteral("Adatbazis"), QStringLiteral("ConStr5")));
        // The bytes at the new key differ from those that were under 5, showing the entry was
        // re-encoded from its list form rather than moved.
        QVERIFY(ini.readBytes(QStringLiteral("Adatbazis"), QStringLiteral("ConStr2"), {}) != before);
    }

    void entryFields_data()
    {
        QTest::addColumn<QString>("conStr");
        QTest::addColumn<QString>("listForm");
        QTest::newRow("first-run form")
            << QStringLiteral("db;h;3307;u;p;N") << QStringLiteral("db;h;3307;u;p;N;");
        // The list form keeps only the leading digits of the port, so 33x becomes 33.
        QTest::newRow("port not a number")
            << QStringLiteral("db;h;33x;u;p;N") << QStringLiteral("db;h;33;u;p;N;");
        // An empty port becomes 0, and every list form ends in a semicolon.
        QTest::newRow("empty port") << QStringLiteral("db;h;;u;p;N") << QStringLiteral("db;h;0;u;p;N;");
    }
    void entryFields()
    {
        QFETCH(QString, conStr);
        const ConnectionEntry e = ConnectionEntry::parse(conStr);
        // toConStr gives back the parsed text unchanged, even when the port is bad.
        QCOMPARE(e.toConStr(), conStr);
        QTEST(e.toListConStr(), "listForm");
    }

    void portMustBeAWholeNumberToConnect()
    {
        QCOMPARE(ConnectionEntry::parse(QStringLiteral("d;h;3307;u;p;N")).params().port, 3307);
        // params() does not accept what toListConStr repairs: a port with a non-digit throws
        // OvixError.
        QVERIFY_THROWS_EXCEPTION(OvixError, ConnectionEntry::parse(QStringLiteral("d;h;33x;u;p;N")).params());
    }

    void keysDefaultsAndRoundTrip()
    {
        // Redirects the data folder so the default Pictures path lands inside the temporary
        // directory.
        SetDataDirForTests(m_dir.path() + QStringLiteral("/data"));
        const IniFile ini = FreshIni(QStringLiteral("keys"));
        TBeall beall;
        MainGeometry geometry;
        ReadSettingsKeys(ini, beall, geometry);
        QCOMPARE(beall.Pictures, m_dir.path() + QStringLiteral("/data/Pics"));
        // Reading the keys also creates the default pictures folder.
        QVERIFY(QDir(beall.Pictures).exists());
        QCOMPARE(beall.FormatFt, QStringLiteral("### ### ##0"));
        QCOMPARE(beall.FormatDb, QStringLiteral("### ### ##0"));
        QVERIFY(beall.FullScreen);
        QVERIFY(beall.Preview);
        QVERIFY(!beall.AutoSave);
        QCOMPARE(beall.FontSize, 9);
        QCOMPARE(geometry.width, 777);
        QCOMPARE(geometry.height, 550);

        beall.AutoSave = true;
        beall.SavePath = QStringLiteral("/tmp/mentés");
        beall.FontSize = 11;
        beall.FullScreen = false;
        beall.PrinterName = QStringLiteral("Blokk");
        geometry = MainGeometry{3, 4, 800, 600};
        SaveSettings(ini, beall, geometry);
        // Booleans are stored as the texts 1 and 0.
        QCOMPARE(ini.read(QStringLiteral("Database"), QStringLiteral("AutoSave"), {}), QStringLiteral("1"));
        QCOMPARE(ini.read(QStringLiteral("Screen"), QStringLiteral("FullScreen"), {}), QStringLiteral("0"));

        TBeall again;
        MainGeometry g2;
        ReadSettingsKeys(ini, again, g2);
        QCOMPARE(again.SavePath, beall.SavePath);
        QCOMPARE(again.FontSize, 11);
        QCOMPARE(again.PrinterName, QStringLiteral("Blokk"));
        QCOMPARE(g2.left, 3);
        QCOMPARE(g2.height, 600);

        // Both 14 and 7 are refused and fall back to the default 9, while 11 was kept above.
        for (int stored : {14, 7}) {
            ini.writeInt(QStringLiteral("Defaults"), QStringLiteral("FontSize"), stored);
            ReadSettingsKeys(ini, again, g2);
            QCOMPARE(again.FontSize, 9);
        }
    }
};

// Runs without widgets, since only the file and the settings structures are exercised.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
