// Every booking of the desk under injected faults, on a server of the test's
// own: a lock another session holds, the desk's connection killed at a step
// of the unit, the answer lost after COMMIT (with the server then in reach or
// out of it), the server killed at a step and started again. After each
// fault the database holds all of the unit or none of it, the operator's
// message says which, and the desk books again on the same connection once
// the server is back. Every writer on a full disk and into a folder it may
// not write: the earlier file stays as it was, the message says so in
// Hungarian, and the next write works. Cards and desk documents printed on a
// queue that refuses jobs: the operator reads so and no PDF comes.
#include "cash/cashstore.h"
#include "cash/trafficstore.h"
#include "common/runstate.h"
#include "core/clock.h"
#include "core/dataset.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "desk/deskdocuments.h"
#include "desk/entrystore.h"
#include "desk/passstore.h"
#include "desk/salestore.h"
#include "export/dataexportrun.h"
#include "maintenancedump.h"
#include "reports/reportswindows.h"
#include "startup/backupstore.h"
#include "startup/startupwindows.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/failingwrites.h"
#include "support/faults.h"
#include "support/testdb.h"
#include "support/testprinter.h"
#include "writers/datasetsource.h"
#include "writers/datatoxls.h"
#include "writers/delimitedtext.h"
#include "writers/htmlpage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

const QString kUser = QStringLiteral("pult");
const QString kNothingChanged = QStringLiteral("semmi sem változott");
const QString kNotKnown = QStringLiteral("nem tudni, hogy a művelet megtörtént-e");

// The venue every case starts from: guests 2 (card K1, a pass of 5
// occasions) and 3 (card K2), the pass product 2 and the one-time ticket
// product 3, an unused ticket 99000011, an open order of guest 3 with a pass
// and a one-time ticket, and a sale with its cash entry to reverse.
struct Venue
{
    int order = 0;
    int sale = 0;
};

Venue SetUpVenue(QSqlDatabase db)
{
    for (const char* statement :
         {"INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Uszoda', 30);",
          "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám'), (3, 'K2', 'Nagy "
          "Éva');",
          "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, egyszeri) VALUES "
          "(2, 'Uszoda 10 alkalom', 'I', 0, 1, 10, 14650, 'N'), (3, 'Napijegy', 'N', -1, -1, NULL, 2500, "
          "'I');",
          "INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES (2, 1, CURDATE() + INTERVAL 9 DAY, 5);",
          "INSERT INTO egyszeri (termek, ean) VALUES (3, '99000011');"})
        ExecSql(QLatin1String(statement), db);
    Venue venue;
    venue.order = NewOrder(3, QStringLiteral("x"), db);
    AddOrderLine(venue.order, 2, 14650, QStringLiteral("x"), db);
    AddOrderLine(venue.order, 3, 2500, QStringLiteral("x"), db);
    ExecSql(QStringLiteral("CALL sp_termek_vesz(NULL, 2, 2, 'x');"), db);
    venue.sale = SqlInt(QStringLiteral("SELECT @ovix_mozgas;"), 0, db);
    return venue;
}

// Everything a booking changes, in one line.
QString Booked(QSqlDatabase db)
{
    return SqlStr(
        QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT IFNULL(GROUP_CONCAT(CONCAT(prntip, n) ORDER BY prntip), '') FROM "
            "(SELECT prntip, COUNT(*) n FROM mozgas GROUP BY prntip) t), (SELECT COUNT(*) FROM mozgas WHERE "
            "storno = 'I'), (SELECT COUNT(*) FROM kassza), (SELECT egyenleg FROM kassza_egyenleg), (SELECT "
            "COUNT(*) FROM ugyfel_jegy), (SELECT SUM(db) FROM ugyfel_jegy), (SELECT COUNT(*) FROM egyszeri "
            "WHERE felhasznalva = 'I'), (SELECT COUNT(*) FROM egyszeri), (SELECT COUNT(*) FROM rendeles "
            "WHERE "
            "konyvelve = 'I'));"),
        QString(), db);
}

// A booking of the desk: where the server stops it (the AFTER INSERT of a
// row of `stepTable` matching `stepCondition`, its last write), which rows
// another session can hold against it, the unit as the desk's store runs it,
// and, for a unit of several statements, its last one (whose answer is the
// one lost after COMMIT).
struct Booking
{
    const char* name;
    const char* stepTable;
    const char* stepCondition;
    const char* lockedRows;
    std::function<void(const Venue&, QSqlDatabase)> run;
    QByteArray lastStatement = {};
};

const QList<Booking>& Bookings()
{
    static const QList<Booking> bookings{
        {"admission", "mozgas", "NEW.prntip = 'B'", "SELECT * FROM ugyfel_jegy WHERE ugyfel = 2 FOR UPDATE",
         [](const Venue&, QSqlDatabase db) {
             const CardScan scan = ScanCard(
                 1, QStringLiteral("K1"), kUser, 1, [](const CardOwner&) {}, db);
             QVERIFY(scan.owner.hasUsablePass && scan.entry.movement > 0);
         }},
        {"one-time ticket", "mozgas", "NEW.prntip = 'A'", "SELECT * FROM egyszeri FOR UPDATE",
         [](const Venue&, QSqlDatabase db) {
             const CardScan scan = ScanCard(
                 1, QStringLiteral("99000011"), kUser, 1, [](const CardOwner&) {}, db);
             QCOMPARE(scan.oneTime, OneTimeResult::Admitted);
         }},
        {"payment", "ugyfel_jegy", "1", "SELECT * FROM kassza_egyenleg FOR UPDATE",
         [](const Venue& venue, QSqlDatabase db) {
             const PaidOrder paid = PayOrder(venue.order, kUser, db);
             QCOMPARE(paid.order, venue.order);
             QCOMPARE(paid.tickets.size(), 1);
         }},
        {"pass sale", "kassza", "1", "SELECT * FROM kassza_egyenleg FOR UPDATE",
         [](const Venue&, QSqlDatabase db) { QVERIFY(SellPass(2, 3, kUser, db) > 0); }},
        {"pass for everyone", "ugyfel_jegy", "NEW.ugyfel = 3",
         "SELECT * FROM ugyfel WHERE ugyfel = 3 FOR UPDATE",
         [](const Venue&, QSqlDatabase db) { QCOMPARE(GivePassToAll(2, kUser, {}, db), 2); }, "COMMIT"},
        {"cash entry", "kassza", "1", "SELECT * FROM kassza_egyenleg FOR UPDATE",
         [](const Venue&, QSqlDatabase db) {
             QVERIFY(AddCashItem({QStringLiteral("B"), QString(), Today(), QStringLiteral("1500"),
                                  QStringLiteral("váltópénz")},
                                 kUser, db) > 0);
         }},
        {"reversal", "kassza", "1", "SELECT * FROM kassza_egyenleg FOR UPDATE",
         [](const Venue& venue, QSqlDatabase db) {
             QVERIFY(ReverseMovement(venue.sale, kUser, db) > venue.sale);
         }},
    };
    return bookings;
}

enum class Fault { HeldLock, KilledAtStep, AnswerLost, AnswerLostServerAway, ServerKilledAtStep };

// The guests of a venue as the export windows hold them.
struct GuestList
{
    explicit GuestList(QSqlDatabase db) : data(db)
    {
        data.setSql({QStringLiteral("SELECT ugyfel, ugyfel_nev, kartya FROM vw_ugyfel"),
                     QStringLiteral("WHERE ugyfel > 0"), QStringLiteral("ORDER BY 1;")});
        data.open();
    }
    DataSet data;
};

// A writer of the desk or the maintenance tool: what its message starts
// with when the file cannot be written (empty: the writer is silent), and
// the write into `path`, which returns that message or empty text.
struct Writer
{
    const char* name;
    const char* suffix;
    const char* message;
    std::function<QString(const QString& path, const GuestList& guests, const QString& database)> write;
    // What it says in a folder it may not write, where that differs.
    const char* unwritableMessage = nullptr;
};

template <class Write> QString Reported(Write write)
{
    try {
        write();
    } catch (const OvixError& e) {
        return e.message();
    }
    return QString();
}

const QList<Writer>& Writers()
{
    static const QList<Writer> writers{
        {"delimited export", ".csv", "A fájl nem írható: ",
         [](const QString& path, const GuestList& guests, const QString&) {
             return Reported([&] {
                 DelimitedOptions options;
                 options.fields = {0, 1, 2};
                 SaveDelimitedFile(path, DataSetSource(guests.data), options);
             });
         }},
        {"spreadsheet export", ".xls", "A fájl nem írható: ",
         [](const QString& path, const GuestList& guests, const QString&) {
             return Reported([&] {
                 const DataSetSource source(guests.data);
                 TDataToXLS xls;
                 xls.setDataSet(&source);
                 xls.SaveToFile(path);
             });
         }},
        // Full: the workbook's own file; no right: the file itself.
        {"spreadsheet export", ".xlsx", "A",
         [](const QString& path, const GuestList& guests, const QString&) {
             return Reported([&] {
                 const DataSetSource source(guests.data);
                 TDataToXLS xls;
                 xls.setDataSet(&source);
                 xls.SaveToFile(path);
             });
         }},
        {"HTML export", ".htm", "A fájl nem írható: ",
         [](const QString& path, const GuestList& guests, const QString&) {
             return Reported([&] {
                 HtmlPage page;
                 page.title = QStringLiteral("Vendégek");
                 page.gridWidth = 300;
                 page.columns = {{QStringLiteral("Vendég"), 200}, {QStringLiteral("Kártya"), 100}};
                 SaveHtmlPage(path, page, guests.data.recordCount(), [&](int row, int column) {
                     return guests.data
                         .value(row, column == 0 ? QStringLiteral("ugyfel_nev") : QStringLiteral("kartya"))
                         .toString();
                 });
             });
         }},
        {"data export", ".txt", "A fájl nem írható: ",
         [](const QString& path, const GuestList& guests, const QString&) {
             return Reported([&] { SaveDataExport(guests.data, DataExportDefinition{}, path); });
         }},
        {"table dump", ".sql", "A mentési fájl ",
         [](const QString& path, const GuestList&, const QString& database) {
             return Reported([&] { WriteTableDump(TestServer::params(database), path, {}); });
         }},
        {"table dump, zipped", ".zip", "A mentési fájl ",
         [](const QString& path, const GuestList&, const QString& database) {
             return Reported([&] { WriteTableDump(TestServer::params(database), path, {}); });
         }},
        {"maintenance dump", ".sql", "A mentési fájl ",
         [](const QString& path, const GuestList&, const QString& database) {
             return Reported([&] {
                 WriteMaintenanceDump(OpenConnection(TestServer::params(database), QStringLiteral("dump")),
                                      path, {});
             });
         }},
        {"full dump", ".sql", "A teljes mentés nem sikerült",
         [](const QString& path, const GuestList&, const QString& database) {
             return Reported(
                 [&] { RunFullDump(DumpProgramPath(QString()), TestServer::params(database), path, {}); });
         },
         // Its file is made before the dump program starts.
         "A mentési fájl nem hozható létre"},
        {"exit dump", ".sql", "",
         [](const QString& path, const GuestList&, const QString& database) {
             TBeall beall;
             beall.AutoSave = true;
             beall.SavePath = QFileInfo(path).path();
             const QSqlDatabase main =
                 OpenConnection(TestServer::params(database), QStringLiteral("exitmain"));
             return TakeExitDump(beall, main) ? QString() : QStringLiteral("kihagyva");
         }},
    };
    return writers;
}

// The message the unit ended with; empty when it ended well.
QString Outcome(const std::function<void()>& unit)
{
    try {
        unit();
    } catch (const OvixError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OVIX_REQUIRE_DB();
        m_server = std::make_unique<PrivateServer>();
    }

    void cleanupTestCase() { m_server.reset(); }

    void bookingUnderFault_data()
    {
        QTest::addColumn<int>("booking");
        QTest::addColumn<int>("fault");
        const QList<std::pair<const char*, Fault>> faults{
            {"lock held by another session", Fault::HeldLock},
            {"connection killed at the last step", Fault::KilledAtStep},
            {"answer lost after COMMIT", Fault::AnswerLost},
            {"answer lost, server out of reach", Fault::AnswerLostServerAway},
            {"server killed at the last step", Fault::ServerKilledAtStep}};
        for (int b = 0; b < Bookings().size(); ++b)
            for (const auto& [name, fault] : faults)
                QTest::addRow("%s: %s", Bookings()[b].name, name) << b << int(fault);
    }

    void bookingUnderFault()
    {
        QFETCH(int, booking);
        QFETCH(int, fault);
        const Booking& unit = Bookings()[booking];
        TestDatabase tdb;
        QSqlDatabase check = tdb.connect(QStringLiteral("check"));
        const Venue venue = SetUpVenue(check);
        const QString before = Booked(check);
        const QString once = bookedOnce(unit);
        QVERIFY(once != before);

        CuttingProxy proxy(m_server->port());
        ConnectionParams params = TestServer::params(tdb.name());
        params.port = proxy.port();
        QSqlDatabase desk = OpenConnection(params, MainConnectionName(), SessionKind::Desk);
        const auto run = [&] { return Outcome([&] { unit.run(venue, desk); }); };
        bool reached = false;
        const auto atStep = [&](std::function<void(qulonglong)> fault) {
            FaultAtStep step(tdb.name(), QLatin1String(unit.stepTable), QLatin1String(unit.stepCondition),
                             std::move(fault));
            const QString outcome = run();
            reached = step.reached();
            return outcome;
        };

        // What the operator read; empty when the desk went on as if nothing
        // had happened.
        QString outcome;
        switch (Fault(fault)) {
        case Fault::HeldLock: {
            // A second each, so the case does not wait the desk's full time.
            ExecSql(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1, lock_wait_timeout = 1;"), desk);
            HeldLock lock(tdb.name(), QLatin1String(unit.lockedRows));
            outcome = run();
            QVERIFY2(outcome.contains(kNothingChanged), qPrintable(outcome));
            QCOMPARE(Booked(check), before);
            break;
        }
        case Fault::KilledAtStep:
            // The server rolls the unit back; the desk runs it again on a new
            // connection, with the same key, and it is booked once.
            outcome = atStep([](qulonglong victim) { KillConnection(victim); });
            QVERIFY2(reached, "the unit did not reach its step");
            QCOMPARE(outcome, QString());
            QCOMPARE(Booked(check), once);
            break;
        case Fault::AnswerLost:
            // Done on the server: the desk's run again answers the first.
            proxy.loseNextAnswer(false, unit.lastStatement);
            outcome = run();
            QVERIFY(proxy.lost());
            QCOMPARE(outcome, QString());
            QCOMPARE(Booked(check), once);
            break;
        case Fault::AnswerLostServerAway:
            proxy.loseNextAnswer(true, unit.lastStatement);
            outcome = run();
            QVERIFY2(outcome.contains(kNotKnown), qPrintable(outcome));
            QCOMPARE(Booked(check), once);
            proxy.refuse(false);
            break;
        case Fault::ServerKilledAtStep:
            outcome = atStep([this](qulonglong) { m_server->killHard(); });
            QVERIFY2(reached, "the unit did not reach its step");
            QVERIFY2(outcome.contains(kNotKnown), qPrintable(outcome));
            m_server->start();
            ExecSql(QStringLiteral("DROP TRIGGER IF EXISTS tr_hiba_pont;"), check);
            QCOMPARE(Booked(check), before);
            break;
        }
        // The operator's repeat of a unit that was reported failed or not
        // known, on the same connection: booked once in all.
        if (!outcome.isEmpty()) {
            QCOMPARE(run(), QString());
            QCOMPARE(Booked(check), once);
        }
        desk = QSqlDatabase();
        CloseConnection(MainConnectionName());
    }

    void writerUnderFault_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("fullDisk"); // else a folder it may not write
        for (int w = 0; w < Writers().size(); ++w) {
            const Writer& writer = Writers()[w];
            QTest::addRow("%s (%s): full disk", writer.name, writer.suffix) << w << true;
            QTest::addRow("%s (%s): folder without write permission", writer.name, writer.suffix)
                << w << false;
        }
    }

    void writerUnderFault()
    {
        QFETCH(int, writer);
        QFETCH(bool, fullDisk);
        const Writer& w = Writers()[writer];
        TestDatabase tdb;
        QSqlDatabase db = tdb.connect(QStringLiteral("writer"));
        SetUpVenue(db);
        ExecSql(QStringLiteral(
                    "INSERT INTO ugyfel (kartya, ugyfel_nev) SELECT CONCAT('V', seq), CONCAT('Vendég ', "
                    "seq) FROM seq_1_to_40;"),
                db);
        const GuestList guests(db);
        QTemporaryDir dir;
        // The exit dump names its own file in its folder.
        const QString path = QString(w.message).isEmpty()
                                 ? ExitDumpPath(dir.path(), Today())
                                 : dir.filePath(QStringLiteral("kimenet") + QLatin1String(w.suffix));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("korabbi");
        earlier.close();
        const auto write = [&] { return w.write(path, guests, tdb.name()); };

        const QString report = fullDisk ? RunWithFileSizeLimit(64, write) : RunWithoutWriteRights(write);
        QVERIFY2(!report.isEmpty(), "the writer reported success");
        // In Hungarian: the first line says what was not written.
        const char* expected = !fullDisk && w.unwritableMessage ? w.unwritableMessage : w.message;
        QVERIFY2(report.startsWith(QString::fromUtf8(expected)) &&
                     (QString(w.message).isEmpty() || report.section(QLatin1Char('\n'), 0, 0).contains(QLatin1String(" nem "))),
                 qPrintable(report));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("korabbi"));
        earlier.close();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()});

        QCOMPARE(write(), QString());
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QVERIFY(earlier.size() > 64);
    }

    void printingOnAQueueThatRefuses_data()
    {
        QTest::addColumn<bool>("cards");
        QTest::newRow("card sheet") << true;
        QTest::newRow("receipt") << false;
    }

    void printingOnAQueueThatRefuses()
    {
        QFETCH(bool, cards);
        // A queue of its own on the test print server; the shared queue is
        // not read back, so this test runs beside those that read it.
        OVIX_REQUIRE_PRINTER();
        const QString queue = QStringLiteral("OvixRefusing%1").arg(QCoreApplication::applicationPid());
        QCOMPARE(QProcess::execute(QStringLiteral("lpadmin"),
                                   {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                    QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                    QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd")}),
                 0);
        struct RemoveQueue
        {
            QString name;
            ~RemoveQueue() { QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}); }
        } removeQueue{queue};
        QCOMPARE(QProcess::execute(QStringLiteral("cupsreject"), {queue}), 0);
        TestDatabase tdb;
        SetUpVenue(tdb.connectMain());
        QTemporaryDir dir;
        TBeall& beall = FreshRunRecord(dir.path());
        beall.Nyomtathat = beall.Rendszergazda = beall.Nyomblokk = true;
        beall.PrinterName = queue;
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_NyomtatasTipus"), [&](QDialog* d) {
            Child<QRadioButton>(d, "PrintItem")->setChecked(true);
            Child<QComboBox>(d, "PrinterBox")->setCurrentText(queue);
            Child<QAbstractButton>(d, "OKButton")->click();
        });
        const QString shown = Reported([&] {
            if (cards)
                PrintCards(nullptr, -1, 0);
            else
                PrintReceipt(
                    SqlInt(QStringLiteral("SELECT MIN(rendeles) FROM rendeles WHERE konyvelve = 'I';"), 0));
        });
        QStringList told = Texts(boxes);
        if (!shown.isEmpty())
            told << shown;
        QCOMPARE(told,
                 QStringList{QStringLiteral("A(z) %1 nyomtató nem fogadta el a nyomtatást.").arg(queue)});
        QProcess jobs;
        jobs.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        jobs.waitForFinished();
        QCOMPARE(jobs.readAllStandardOutput(), QByteArray());
    }

private:
    // What the booking leaves in a venue where nothing goes wrong.
    QString bookedOnce(const Booking& unit)
    {
        if (!m_once.contains(unit.name)) {
            TestDatabase tdb;
            QSqlDatabase db = tdb.connect(QStringLiteral("reference"));
            const Venue venue = SetUpVenue(db);
            unit.run(venue, db);
            m_once.insert(unit.name, Booked(db));
        }
        return m_once.value(unit.name);
    }

    std::unique_ptr<PrivateServer> m_server;
    QHash<QString, QString> m_once;
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
