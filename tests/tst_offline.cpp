// Admission through an outage: desks that lose their server admit from
// their own journals within the rules, and book every admission once when
// the server answers again. On a private server of the test's own, stopped
// hard (kill -9) and started again; a desk cut off alone goes through a
// relay that drops its link.
#include "admission/admissionwindows.h"
#include "admission/journal.h"
#include "admission/journalrefresh.h"
#include "admission/offlineadmission.h"
#include "admission/refusedlist.h"
#include "admission/replay.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "desk/entrystore.h"
#include "desk/quickentrypage.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/faults.h"
#include "support/testdb.h"
#include "ui/listwindow.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <memory>
#include <vector>

namespace {

const QString kTicket = QStringLiteral("99000011");

// K1 and K2 hold six units of 'Uszoda', K3 an expired pass, K4 a monthly
// pass; one unused one-time ticket.
void SetUpVenue(QSqlDatabase db)
{
    for (const char* statement :
         {"INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Uszoda', 'I', 30);",
          "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, megjegyzes) VALUES (2, 'K1', 'Kiss Ádám', 'VIP'), "
          "(3, 'K2', 'Nagy Éva', NULL), (4, 'K3', 'Szabó Ede', NULL), (5, 'K4', 'Tóth Ili', NULL);",
          "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, egyszeri) VALUES "
          "(3, 'Napijegy', 'N', -1, -1, NULL, 2500, 'I');",
          "INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db, berlettip) VALUES "
          "(2, 1, CURDATE() + INTERVAL 9 DAY, 6, 0), (3, 1, CURDATE() + INTERVAL 9 DAY, 6, 0), "
          "(4, 1, CURDATE() - INTERVAL 1 DAY, 6, 0), (5, 1, CURDATE() + INTERVAL 20 DAY, 1, 2);",
          "INSERT INTO egyszeri (termek, ean) VALUES (3, '99000011');"})
        ExecSql(QLatin1String(statement), db);
}

// One desk: its connection (through a relay of its own, so it can lose the
// server alone) and its journal.
struct Desk
{
    Desk(int number, const QString& database, quint16 serverPort)
        : name(QStringLiteral("pult%1").arg(number)), relay(serverPort)
    {
        ConnectionParams params = TestServer::params(database);
        params.port = relay.port();
        params.connectSeconds = 3;
        server = OpenConnection(params, name, SessionKind::Desk);
        journal = OpenJournal(dir.filePath(QStringLiteral("naplo.sqlite")), name + QStringLiteral("-naplo"));
    }
    ~Desk()
    {
        server = QSqlDatabase();
        journal.close();
        journal = QSqlDatabase();
        CloseConnection(name);
        QSqlDatabase::removeDatabase(name + QStringLiteral("-naplo"));
    }

    // A scan as the quick-entry page makes it: through the server, or from
    // the journal when no server answers. The outcome as one word.
    QString scan(const QString& card)
    {
        try {
            const CardScan scan = ScanCard(
                1, card, name, 1, [](const CardOwner&) {}, server);
            if (scan.owner.guest == 0)
                return scan.oneTime == OneTimeResult::Admitted ? QStringLiteral("online-ticket")
                                                               : QStringLiteral("invalid");
            return scan.owner.hasUsablePass ? QStringLiteral("online") : QStringLiteral("no pass");
        } catch (const SqlError& error) {
            if (!ServerOutOfReach(error))
                throw;
        }
        const OfflineAdmission admission = AdmitOffline(
            journal, {1, card, name, 1, ScanKeyForLater(1, card, name, 1), QDateTime::currentDateTime()});
        switch (admission.outcome) {
        case OfflineOutcome::PassEntry:
            return QStringLiteral("offline");
        case OfflineOutcome::OneTimeEntry:
            return QStringLiteral("offline-ticket");
        case OfflineOutcome::BeyondShare:
            return QStringLiteral("beyond share");
        case OfflineOutcome::OneTimeNeedsServer:
            return QStringLiteral("ticket needs server");
        case OfflineOutcome::NoPass:
            return QStringLiteral("no pass");
        case OfflineOutcome::Invalid:
            return QStringLiteral("invalid");
        }
        return QString();
    }

    QString name;
    CuttingProxy relay;
    QTemporaryDir dir;
    QSqlDatabase server;
    QSqlDatabase journal;
};

enum class Outage { ServerStopped, AnswerLost, ReplayCut, DeskCutOff };

// What the desks admitted on the server, in one line: pass entries, ticket
// entries, units left on K1's pass, tickets used, booking keys kept.
QString Booked(QSqlDatabase db)
{
    return SqlStr(QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mozgas WHERE prntip = 'B'), "
                                 "(SELECT COUNT(*) FROM mozgas WHERE prntip = 'A'), "
                                 "(SELECT db FROM ugyfel_jegy WHERE ugyfel = 2), "
                                 "(SELECT COUNT(*) FROM egyszeri WHERE felhasznalva = 'I'), "
                                 "(SELECT COUNT(*) FROM muveletkulcs));"),
                  QString(), db);
}

// What the desks were shown and what was booked, in the test's output, so
// that a run shows an outage from the desk's side.
void Tell(const QString& line)
{
    qInfo().noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) << line;
}

void TellBooked(const QString& when, QSqlDatabase db)
{
    Tell(when + QStringLiteral("; on the server (pass entries|ticket entries|K1 units|tickets used|keys): ") +
         Booked(db));
}

QString Scans(const QStringList& cards, const QStringList& outcomes)
{
    QStringList pairs;
    for (qsizetype i = 0; i < cards.size(); ++i)
        pairs << cards.at(i) + QStringLiteral(" ") + outcomes.value(i);
    return pairs.join(QStringLiteral(", "));
}

} // namespace

class TestOffline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OVIX_REQUIRE_DB();
        m_server = std::make_unique<PrivateServer>();
    }

    void cleanupTestCase() { m_server.reset(); }

    // The journal is the user's own: owner-only, one file per entry.
    void journalIsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/naplo.sqlite"));
        QSqlDatabase journal = OpenJournal(path, QStringLiteral("perm"));
        QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFileDevice::Permissions());
        QVERIFY(JournalPath(QStringLiteral("uszoda"), QStringLiteral("a,b")) !=
                JournalPath(QStringLiteral("uszoda"), QStringLiteral("a")));
        journal.close();
        journal = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("perm"));
    }

    // The first fill reads the server a page at a time: a chain's guests and
    // passes, more than a page of each, all reach the journal, and the guests
    // below key 1 (the cash-sale guest may be any key) as well.
    void firstFillTakesEveryPage()
    {
        TestDatabase tdb;
        QSqlDatabase db = tdb.connect(QStringLiteral("check"));
        ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) "
                               "SELECT seq, CONCAT('L', seq), CONCAT('Vendég ', seq) FROM seq_100_to_45099;"),
                db);
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (-5, 'N5', 'Negatív');"),
            db);
        ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) "
                               "SELECT seq, 1, CURDATE() + INTERVAL 1 DAY, 3 FROM seq_100_to_45099;"),
                db);
        Desk desk(1, tdb.name(), m_server->port());
        RefreshJournal(desk.server, desk.journal, desk.name);
        const auto count = [&](QSqlDatabase on, const QString& sql) {
            QSqlQuery q(on);
            q.exec(sql);
            return q.next() ? q.value(0).toInt() : -1;
        };
        QCOMPARE(count(desk.journal, QStringLiteral("SELECT COUNT(*) FROM ugyfel")),
                 count(db, QStringLiteral("SELECT COUNT(*) FROM ugyfel")));
        QCOMPARE(count(desk.journal, QStringLiteral("SELECT COUNT(*) FROM berlet")),
                 count(db, QStringLiteral("SELECT COUNT(*) FROM ugyfel_jegy WHERE lejarat >= CURDATE()")));
        QCOMPARE(count(desk.journal, QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE ugyfel = -5")), 1);
    }

    // After the first refresh only rows the server changed are read: a row
    // the journal holds otherwise stays as it is, a changed one is taken.
    void refreshReadsChangedRowsOnly()
    {
        TestDatabase tdb;
        QSqlDatabase db = tdb.connect(QStringLiteral("check"));
        SetUpVenue(db);
        // Rows as of an hour ago: older than the minute a refresh reads back.
        for (const char* table : {"ugyfel", "ugyfel_jegy", "egyszeri"})
            ExecSql(QStringLiteral("UPDATE %1 SET valtozott = NOW() - INTERVAL 1 HOUR;")
                        .arg(QLatin1String(table)),
                    db);
        Desk desk(1, tdb.name(), m_server->port());
        RefreshJournal(desk.server, desk.journal, desk.name);
        QCOMPARE(JournalDeskCount(desk.journal), 1);
        QVERIFY(JournalRefreshedAt(desk.journal).isValid());
        // The expired pass is of no use, the others are kept.
        QSqlQuery passes = RunJournal(desk.journal, QStringLiteral("SELECT COUNT(*) FROM berlet"));
        passes.next();
        QCOMPARE(passes.value(0).toInt(), 3);

        RunJournal(desk.journal, QStringLiteral("UPDATE ugyfel SET megjegyzes = 'helyi' WHERE ugyfel = 3"));
        ExecSql(QStringLiteral("UPDATE ugyfel_jegy SET db = 2 WHERE ugyfel = 2;"), db);
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (6, 'K5', 'Új Olga');"),
            db);
        RefreshJournal(desk.server, desk.journal, desk.name);
        const auto value = [&](const QString& sql) {
            QSqlQuery q = RunJournal(desk.journal, sql);
            return q.next() ? q.value(0).toString() : QString();
        };
        QCOMPARE(value(QStringLiteral("SELECT megjegyzes FROM ugyfel WHERE ugyfel = 3")),
                 QStringLiteral("helyi"));
        QCOMPARE(value(QStringLiteral("SELECT db FROM berlet WHERE ugyfel = 2")), QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE kartya = 'K5'")),
                 QStringLiteral("Új Olga"));
    }

    void shareOfUnits_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("desks");
        QTest::addColumn<int>("share");
        QTest::newRow("single desk takes all") << 7 << 1 << 7;
        QTest::newRow("three desks, rounded down") << 10 << 3 << 3;
        QTest::newRow("fewer units than desks") << 2 << 3 << 0;
    }

    void shareOfUnits()
    {
        QFETCH(int, units);
        QFETCH(int, desks);
        QFETCH(int, share);
        QCOMPARE(DeskShare(units, desks), share);
    }

    // The outage table. Every desk scans the same cards while it has no
    // server: K1 three times, K3 (expired), K4 (monthly) twice, the
    // one-time ticket and a card nobody holds.
    void outage_data()
    {
        QTest::addColumn<int>("desks");
        QTest::addColumn<int>("outage");
        QTest::addColumn<QStringList>("offline"); // what each desk's operator saw
        QTest::addColumn<QString>("booked");      // Booked() after the replay
        QTest::addColumn<int>("refused");         // kept in the journals' lists

        const QString one =
            QStringLiteral("offline,offline,offline,no pass,offline,offline,offline-ticket,invalid");
        QTest::newRow("server stopped, one desk")
            << 1 << int(Outage::ServerStopped) << one.split(QLatin1Char(',')) << QStringLiteral("5|1|3|1|6")
            << 0;
        QTest::newRow("server stopped, three desks on the same passes")
            << 3 << int(Outage::ServerStopped)
            << QStringLiteral(
                   "offline,offline,beyond share,no pass,offline,offline,ticket needs server,invalid")
                   .split(QLatin1Char(','))
            << QStringLiteral("12|0|0|0|12") << 0;
        // The first scan's answer is lost as the server goes: booked there,
        // admitted here with the same key, so the replay books it once.
        QTest::newRow("answer lost as the server went, one desk")
            << 1 << int(Outage::AnswerLost) << one.split(QLatin1Char(',')) << QStringLiteral("5|1|3|1|6")
            << 0;
        QTest::newRow("replay cut by a second outage")
            << 1 << int(Outage::ReplayCut) << one.split(QLatin1Char(',')) << QStringLiteral("5|1|3|1|6") << 0;
        // Two desks: the first loses the server alone and admits K1 within
        // its share; the second stays online and uses K1's pass up.
        QTest::newRow("pass used up meanwhile at a desk that stayed online")
            << 2 << int(Outage::DeskCutOff)
            << QStringLiteral("offline,offline,offline,no pass,offline,offline,ticket needs server,invalid")
                   .split(QLatin1Char(','))
            << QStringLiteral("8|0|0|0|8") << 3;
    }

    void outage()
    {
        QFETCH(int, desks);
        QFETCH(int, outage);
        QFETCH(QStringList, offline);
        QFETCH(QString, booked);
        QFETCH(int, refused);
        TestDatabase tdb;
        QSqlDatabase check = tdb.connect(QStringLiteral("check"));
        SetUpVenue(check);
        std::vector<std::unique_ptr<Desk>> all;
        for (int d = 0; d < desks; ++d)
            all.push_back(std::make_unique<Desk>(d + 1, tdb.name(), m_server->port()));
        // Twice, so that every desk knows of the others.
        for (int round = 0; round < 2; ++round)
            for (auto& desk : all)
                RefreshJournal(desk->server, desk->journal, desk->name);

        const QStringList cards{QStringLiteral("K1"),
                                QStringLiteral("K1"),
                                QStringLiteral("K1"),
                                QStringLiteral("K3"),
                                QStringLiteral("K4"),
                                QStringLiteral("K4"),
                                kTicket,
                                QStringLiteral("K9")};
        const int cutOff = Outage(outage) == Outage::DeskCutOff ? 1 : desks;
        switch (Outage(outage)) {
        case Outage::DeskCutOff: {
            const qulonglong link = SqlInt(QStringLiteral("SELECT CONNECTION_ID();"), 0, all[0]->server);
            all[0]->relay.refuse(true);
            KillConnection(link);
            Tell(all[0]->name + QStringLiteral(" cut off from the server, the other desks online"));
            break;
        }
        case Outage::AnswerLost:
            all[0]->relay.loseNextAnswer(true);
            Tell(all[0]->name +
                 QStringLiteral(": the server's answer to the next scan is lost, then no server"));
            break;
        default:
            m_server->killHard();
            Tell(QStringLiteral("server stopped (kill -9)"));
        }
        for (int d = 0; d < cutOff; ++d) {
            QStringList seen;
            for (const QString& card : cards)
                seen << all[d]->scan(card);
            Tell(all[d]->name + QStringLiteral(" without the server: ") + Scans(cards, seen));
            QCOMPARE(seen, offline);
        }
        switch (Outage(outage)) {
        case Outage::DeskCutOff:
            for (int i = 0; i < 6; ++i)
                QCOMPARE(all[1]->scan(QStringLiteral("K1")), QStringLiteral("online"));
            all[0]->relay.refuse(false);
            break;
        case Outage::AnswerLost:
            QVERIFY(all[0]->relay.lost());
            all[0]->relay.refuse(false);
            break;
        default:
            m_server->start();
            Tell(QStringLiteral("server started again"));
        }

        if (Outage(outage) == Outage::ReplayCut) {
            // The server stops again while the replay books K4's first entry.
            FaultAtStep step(tdb.name(), QStringLiteral("mozgas"), QStringLiteral("NEW.ugyfel = 5"),
                             [this](qulonglong) { m_server->killHard(); });
            QVERIFY_THROWS_EXCEPTION(SqlError, ReplayJournal(all[0]->journal, all[0]->server));
            QVERIFY(step.reached());
            Tell(QStringLiteral(
                     "server stopped again (kill -9) while the replay booked K4: %1 admissions wait")
                     .arg(WaitingAdmissions(all[0]->journal)));
            m_server->start();
            Tell(QStringLiteral("server started again"));
            ExecSql(QStringLiteral("DROP TRIGGER IF EXISTS tr_hiba_pont;"), check);
            QVERIFY(WaitingAdmissions(all[0]->journal) > 0);
        }
        int refusedNow = 0;
        for (auto& desk : all) {
            const ReplayResult result = ReplayJournal(desk->journal, desk->server);
            Tell(QStringLiteral("%1 replay: %2 booked, %3 refused")
                     .arg(desk->name)
                     .arg(result.booked)
                     .arg(result.refused));
            refusedNow += result.refused;
            QCOMPARE(WaitingAdmissions(desk->journal), 0);
            // A second replay finds nothing to book.
            QCOMPARE(ReplayJournal(desk->journal, desk->server).booked, 0);
        }
        QCOMPARE(refusedNow, refused);
        int kept = 0;
        for (auto& desk : all)
            kept += RefusedAdmissions(desk->journal);
        QCOMPARE(kept, refused);
        TellBooked(QStringLiteral("after the replay"), check);
        QCOMPARE(Booked(check), booked);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel_jegy WHERE db < 0;"), -1, check), 0);
    }

    // The page through a stopped server: the band says so, the guests are
    // admitted from the journal with their ticket printed and no error box,
    // and once the server is back the desk books them and hides the band.
    void quickEntryPageThroughAStoppedServer()
    {
        DeskWindow desk(SetUpVenue, 1);
        auto* page = desk.window->findChild<QuickEntryPage*>(QStringLiteral("p01"));
        auto* card = Child<QLineEdit>(page, "CardBox");
        auto* band = Child<QFrame>(page, "OfflineBand");
        QSqlDatabase journal = QSqlDatabase::database(DeskJournalConnection(), false);
        QTRY_VERIFY_WITH_TIMEOUT(JournalRefreshedAt(journal).isValid(), 30000);
        QVERIFY(band->isHidden());
        // A scan as the operator sees it: the card box after it (empty: admitted).
        const auto scan = [&](const QString& code) {
            Scan(card, code);
            Tell(QStringLiteral("scan %1: \"%2\"%3")
                     .arg(code, card->text(),
                          band->isVisible() ? QStringLiteral(", band \"%1\"")
                                                  .arg(Child<QLabel>(band, "OfflineBandText")->text())
                                            : QString()));
        };

        m_server->killHard();
        Tell(QStringLiteral("server stopped (kill -9)"));
        scan(QStringLiteral("K1"));
        QVERIFY(page->offlineDesk()->isOffline());
        QVERIFY(band->isVisible());
        QVERIFY2(Child<QLabel>(band, "OfflineBandText")
                     ->text()
                     .startsWith(QStringLiteral("Kapcsolat nélkül – az adatok")),
                 qPrintable(Child<QLabel>(band, "OfflineBandText")->text()));
        QCOMPARE(card->text(), QString());
        scan(QStringLiteral("K1"));
        QCOMPARE(card->text(), QStringLiteral("Ismételt kártyahasználat. Várjon 3 másodpercet!"));
        scan(kTicket);
        QCOMPARE(card->text(), QStringLiteral("Beléphet"));
        scan(QStringLiteral("K3"));
        QCOMPARE(card->text(), QStringLiteral("Nincs felhasználható egység."));
        QVERIFY2(desk.boxes.recorded().isEmpty(), qPrintable(Texts(desk.boxes).join(QLatin1Char('\n'))));
        QCOMPARE(desk.docs.recorded().size(), 1);
        QCOMPARE(desk.docs.recorded().first().kind, DeskDocumentKind::OfflineEntryTicket);
        QCOMPARE(WaitingAdmissions(journal), 2);
        if (!qEnvironmentVariableIsEmpty("OVIX_OFFLINE_PICTURE"))
            desk.window->grab().save(qEnvironmentVariable("OVIX_OFFLINE_PICTURE"));

        Tell(QStringLiteral("%1 admissions wait in the journal, %2 ticket printed, no message box")
                 .arg(WaitingAdmissions(journal))
                 .arg(desk.docs.recorded().size()));
        m_server->start();
        Tell(QStringLiteral("server started again"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->offlineDesk()->isOffline(), 60000);
        TellBooked(QStringLiteral("replayed, band hidden"), desk.tdb.connect(QStringLiteral("check")));
        QVERIFY(band->isHidden());
        QCOMPARE(WaitingAdmissions(journal), 0);
        QCOMPARE(Booked(desk.tdb.connect(QStringLiteral("check"))), QStringLiteral("1|1|5|1|2"));
        // And the next scan goes through the server.
        scan(QStringLiteral("K2"));
        QCOMPARE(card->text(), QString());
        QCOMPARE(SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel = 3;"), -1,
                        desk.tdb.connect(QStringLiteral("check"))),
                 5);
        QVERIFY2(desk.boxes.recorded().isEmpty(), qPrintable(Texts(desk.boxes).join(QLatin1Char('\n'))));
    }

    // The refused admissions stay in a list the operator opens from the band.
    void refusedAdmissionsAreListed()
    {
        QTemporaryDir dir;
        FreshRunRecord(dir.path());
        QSqlDatabase journal =
            OpenJournal(dir.filePath(QStringLiteral("naplo.sqlite")), DeskJournalConnection());
        RunJournal(journal, QStringLiteral("INSERT INTO jegy (jegy, jegy_nev) VALUES (1, 'Uszoda')"));
        RunJournal(
            journal,
            QStringLiteral("INSERT INTO belepes (kulcs, jegy, kartya, felhasznalo, egyseg, ugyfel_nev, ido, "
                           "allapot, uzenet) VALUES ('k1', 1, 'K1', 'anna', 1, 'Kiss Ádám', "
                           "'2026-12-13T10:00:00', ?, 'Nincs felhasználható egység.')"),
            {JournalState::Refused});
        QStringList listed;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Visszautasitott"), [&](QDialog* d) {
            DataSet& rows = static_cast<ListWindow*>(d)->data();
            for (int row = 0; row < rows.recordCount(); ++row)
                listed << QStringList{rows.value(row, QStringLiteral("ugyfel_nev")).toString(),
                                      rows.value(row, QStringLiteral("jegy_nev")).toString(),
                                      rows.value(row, QStringLiteral("uzenet")).toString()}
                              .join(QLatin1Char('|'));
        });
        ShowRefusedAdmissions(DeskJournalConnection(), 0, nullptr);
        QCOMPARE(listed, QStringList{QStringLiteral("Kiss Ádám|Uszoda|Nincs felhasználható egység.")});
        journal.close();
        journal = QSqlDatabase();
        QSqlDatabase::removeDatabase(DeskJournalConnection());
    }

private:
    std::unique_ptr<PrivateServer> m_server;
};

QTEST_MAIN(TestOffline)
#include "tst_offline.moc"
