/*
 * Checks that each kind of dump restores the venue's tables exactly as they stood when the dump
 * began, even while another connection keeps selling. FillAwkwardVenue loads the venue and
 * TableChecksums records its state. During the dump, its progress callback (for the full dump, a
 * polled callback) makes sales through a second connection, so changes land while the dump runs.
 * The dump is then loaded into a fresh database, or for the full dump over the dropped venue
 * itself. The restored checksums must equal those taken before any sale, and the cash balances
 * must still agree with their entries.
 */
#include "core/clock.h"
#include "core/codec.h"
#include "core/connection.h"
#include "core/scriptrunner.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "creationscript.h"
#include "maintenancedump.h"
#include "startup/backupstore.h"
#include "startup/startupwindows.h"
#include "support/scripterrors.h"
#include "support/testdb.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The restore drill: a venue full of awkward data is backed up by every kind
// of dump while another desk sells, and each dump, loaded back through the
// mariadb client (the maintenance tool's dump also through the tool's own
// runner), gives back every table as it stood when the dump began.

namespace {
// Connection names for the venue, the selling desk and the restored database; cleanup closes each
// one after every row.
const QString kVenue = QStringLiteral("helyszin");
const QString kSeller = QStringLiteral("elado");
const QString kRestored = QStringLiteral("visszatoltott");
// Backticks quote the column names order and key, which are SQL keywords; the statement runs on
// the venue and again on each restore target before loading.
const QString kPhotoTable = QStringLiteral(
    "CREATE TABLE foto (`order` INT PRIMARY KEY, ugyfel INT, kep LONGBLOB, `key` VARCHAR(20))");

// An unreadable file gives an empty array, which the size check in drill then rejects.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small painted picture encoded as JPEG in memory, so the blob holds real binary image data.
QByteArray Photo()
{
    QImage image(48, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0x30, 0x80, 0xc0));
    painter.drawEllipse(8, 4, 30, 24);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return jpeg;
}

// Guests whose texts hold every Latin-2 letter, quotes, backslashes, line
// breaks, ";" and "¤", NULLs and a long note; a pass, entries, sales and cash
// entries (one with a NULL amount, a type with a NULL multiplier); a photo
// in a table whose columns are named like keywords.
void FillAwkwardVenue(QSqlDatabase db)
{
    // Every byte from 0xA0 to 0xFF, 96 in all, decoded as Latin-2 below.
    QByteArray latin2;
    for (int code = 0xA0; code <= 0xFF; ++code)
        latin2 += static_cast<char>(code);
    // Six texts; the last is a null QString.
    const QStringList texts{
        QStringLiteral("Árvíztűrő tükörfúrógép"),         FromLatin2(latin2),
        QStringLiteral("O'Brien \\ \"idéz\" ; -- /* */"), QStringLiteral("két\r\nsor\rés\n"),
        QStringLiteral("¤;¤ DELETE FROM ugyfel;"),        QString()};
    QSqlQuery guest(db);
    guest.prepare(QStringLiteral("INSERT INTO ugyfel (kartya, ugyfel_nev, telefon, megjegyzes, kedvezmeny) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < texts.size(); ++i) {
        // The card is "9900" plus the index padded to four digits, so i = 3 gives "99000003"; Sell
        // and the sp_belep call below use cards from this range.
        guest.addBindValue(QStringLiteral("9900%1").arg(i, 4, 10, QLatin1Char('0')));
        // Names are cut to 50 characters, and the phone takes the next text in turn, wrapping from
        // the last text to the first.
        guest.addBindValue(texts[i].left(50));
        guest.addBindValue(i == 5 ? QVariant() : QVariant(texts[(i + 1) % texts.size()].left(50)));
        // Row 5's note is 60,000 x's followed by the Latin-2 text, the long note of the set.
        guest.addBindValue(i == 5 ? QString(60000, QLatin1Char('x')) + texts[1] : texts[i]);
        // Discounts are 0, 12.5, 25 and so on, with NULL for row 5.
        guest.addBindValue(i == 5 ? QVariant() : QVariant(12.5 * i));
        QVERIFY(guest.exec());
    }
    // The statements run in order: the pass insert needs the guests above, the 'ismeretlen' entry
    // exists before its amount is set to NULL, and the foto table is created before its rows are
    // inserted below.
    for (const QString& statement :
         {QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Úszás; \"fő\" jegy', 30)"),
          QStringLiteral("INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
                         "(1, 'Tíz alkalom', 'I', 0, 1, 10, 9500), (2, 'Törölköző', 'N', -1, -1, NULL, 800)"),
          QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) SELECT ugyfel, 1, "
                         "CURDATE() + INTERVAL 30 DAY, 1000 FROM ugyfel WHERE kartya LIKE '9900%'"),
          QStringLiteral("CALL sp_belep(1, '99000000', 'teszt', 1)"),
          QStringLiteral("CALL sp_kasszaad('B', 20000, -1, 'Nyitó; ''készlet''', 'teszt')"),
          QStringLiteral("CALL sp_kasszaad('K', 1500, -1, NULL, 'teszt')"),
          QStringLiteral("CALL sp_kasszaad('B', 0, -1, 'ismeretlen', 'teszt')"),
          QStringLiteral("UPDATE kassza SET osszeg = NULL WHERE szoveg = 'ismeretlen'"),
          QStringLiteral(
              "INSERT INTO kasszatip (kasszatip, kasszatip_nev, szorzo) VALUES ('X', 'Üres ¤', 1)"),
          QStringLiteral("UPDATE kasszatip SET szorzo = NULL WHERE kasszatip = 'X'"), kPhotoTable})
        ExecSql(statement, db);
    QSqlQuery photo(db);
    // One statement inserts two rows: one with the JPEG, the other with a short binary blob and a
    // NULL key.
    photo.prepare(QStringLiteral("INSERT INTO foto VALUES (1, 2, ?, 'kép.jpg'), (2, 3, ?, NULL)"));
    photo.addBindValue(Photo());
    // The explicit length of 7 keeps the leading zero byte from ending the array.
    photo.addBindValue(QByteArray("\0\x27\x5c\x3b\xa4\r\n", 7));
    QVERIFY(photo.exec());
}

// One sale of the other desk: an admission and a cash entry.
void Sell(QSqlDatabase seller)
{
    // Card 99000001 belongs to the second awkward guest, whose pass was given 1000 units.
    ExecSql(QStringLiteral("CALL sp_belep(1, '99000001', 'elado', 1)"), seller);
    ExecSql(QStringLiteral("CALL sp_kasszaad('B', 150, -1, 'közben eladva', 'elado')"), seller);
}

// The running balance agrees with the entries it sums.
void RequireBalance(QSqlDatabase db)
{
    // NULL amounts count as 0, matching the entry whose osszeg was set to NULL.
    const QString sum = SqlStr(QStringLiteral("SELECT SUM(IFNULL(osszeg, 0)) FROM kassza"), QString(), db);
    // Both the kassza_egyenleg balance and the egyenleg stored on the latest entry must equal that
    // sum.
    QCOMPARE(SqlStr(QStringLiteral("SELECT egyenleg FROM kassza_egyenleg"), QString(), db), sum);
    QCOMPARE(
        SqlStr(QStringLiteral("SELECT egyenleg FROM kassza ORDER BY kassza DESC LIMIT 1"), QString(), db),
        sum);
}

QByteArray Unzipped(const QString& zip)
{
    QProcess unzip;
    // unzip -p writes the archive's members to standard output; the wait has no time limit, and a
    // failure gives empty bytes, which the size check rejects.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip});
    unzip.waitForFinished(-1);
    return unzip.readAllStandardOutput();
}
} // namespace

class TestRestoreDrill : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }
    // Closes every connection name a row may open, the main one included, and clears the test date
    // set by the exit dump.
    void cleanup()
    {
        for (const QString& name :
             {kVenue, kSeller, kRestored, QStringLiteral("zarolo"), MainConnectionName()})
            CloseConnection(name);
        SetTodayForTests(QDate());
    }

    void drill_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughRunner");
        QTest::newRow("exit dump") << "exit" << false;
        QTest::newRow("table dump") << "table" << false;
        QTest::newRow("zipped table dump") << "zip" << false;
        QTest::newRow("maintenance dump, client") << "maintenance" << false;
        // The maintenance dump is loaded both by the mariadb client and by the tool's own script
        // runner.
        QTest::newRow("maintenance dump, runner") << "maintenance" << true;
        QTest::newRow("full dump") << "full" << false;
    }

    void drill()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughRunner);
        TestDatabase venue;
        const QSqlDatabase db = venue.connect(kVenue);
        FillAwkwardVenue(db);
        // A second connection to the same venue, so the sales commit outside the dumping session.
        const QSqlDatabase seller = venue.connect(kSeller);
        // Taken before any sale, so the restore must lack every sale made while the dump ran.
        const QStringList before = TableChecksums(db);
        int sales = 0;
        // Each progress report makes one sale; its two counts are ignored.
        const DumpProgress selling = [&](int, int) {
            Sell(seller);
            ++sales;
        };
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("mentes.sql"));
        if (kind == QLatin1String("exit")) {
            // A fixed date, since the exit dump's file name is derived from the day.
            SetTodayForTests(QDate(2026, 5, 6));
            TBeall beall;
            beall.AutoSave = true;
            beall.SavePath = dir.path();
            QVERIFY(TakeExitDump(beall, db, selling));
            file = ExitDumpPath(dir.path(), Today());
        } else if (kind == QLatin1String("table")) {
            // The table dump connects with its own parameters rather than through the db
            // connection.
            WriteTableDump(TestServer::params(venue.name()), file, selling);
        } else if (kind == QLatin1String("zip")) {
            // The zipped variant writes mentes.zip, whose content is read back through Unzipped.
            WriteTableDump(TestServer::params(venue.name()), dir.filePath(QStringLiteral("mentes.zip")),
                           selling);
        } else if (kind == QLatin1String("maintenance")) {
            WriteMaintenanceDump(db, file, selling);
        } else {
            // The dump program is held at a table, inside its snapshot, while
            // the other desk sells.
            const QSqlDatabase locker = venue.connect(QStringLiteral("zarolo"));
            // LOCK TABLES verzio WRITE stalls the dump program at that table; the query below sees
            // the program waiting for the metadata lock.
            ExecSql(QStringLiteral("LOCK TABLES verzio WRITE"), locker);
            const QString held = QStringLiteral(
                "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE = 'Waiting for table "
                "metadata lock' AND INFO LIKE '%verzio%'");
            // The callback is polled while the dump runs; once the dump is seen waiting and
            // nothing has been sold yet, two sales are made and the lock is released, so the sales
            // fall inside the dump's run.
            RunFullDump(DumpProgramPath(QString()), TestServer::params(venue.name()), file, [&] {
                if (sales == 0 && SqlInt(held, 0, seller) > 0) {
                    selling(0, 0);
                    selling(0, 0);
                    ExecSql(QStringLiteral("UNLOCK TABLES"), locker);
                }
            });
        }
        // Without a sale during the dump, the comparison below would prove nothing about
        // consistency.
        QVERIFY2(sales > 0, "the other desk sold nothing while the dump ran");
        const QByteArray dump = kind == QLatin1String("zip")
                                    ? Unzipped(dir.filePath(QStringLiteral("mentes.zip")))
                                    : FileBytes(file);
        // Guards against an empty or truncated dump.
        QVERIFY(dump.size() > 1000);

        std::unique_ptr<TestDatabase> target;
        QString restoredName = venue.name();
        QString out;
        if (kind == QLatin1String("full")) {
            // The full dump replaces the venue itself: its database is dropped, and the dump alone
            // must recreate it.
            QCOMPARE(TestServer::runClient(QString(), "DROP DATABASE " + venue.name().toUtf8() + ";", &out),
                     0);
            QCOMPARE(TestServer::runClient(QString(), dump, &out), 0);
        } else {
            // The other dumps load into a fresh, empty database.
            target = std::make_unique<TestDatabase>();
            restoredName = target->name();
            ExecSql(kPhotoTable, target->connect(kRestored));
            if (throughRunner) {
                ScriptErrors rec;
                // The runner reads the dump file and executes it on the kRestored connection; any
                // error it reports fails the row.
                RunScript(ReadScriptFile(file), kRestored, rec);
                QCOMPARE(rec.errors, QStringList());
            } else {
                // If loading fails, the client's output is shown.
                QVERIFY2(TestServer::runClient(target->name(), dump, &out) == 0, qPrintable(out));
            }
        }
        // For the full dump this opens the recreated venue; otherwise it opens the target.
        const QSqlDatabase restored = OpenConnection(TestServer::params(restoredName), kRestored);
        // Table by table, the restored checksums must equal those taken before the sales.
        QCOMPARE(TableChecksums(restored), before);
        RequireBalance(restored);
    }
};

QTEST_MAIN(TestRestoreDrill)
#include "tst_restoredrill.moc"
