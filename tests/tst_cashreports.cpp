// The till history and the traffic log print, printed on the test PDF queue
// and read back.
#include "cash/trafficstore.h"
#include "common/runstate.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "reports/reportswindows.h"
#include "support/deskfixture.h"
#include "support/printedpages.h"
#include "support/testdb.h"

#include <QTemporaryDir>

namespace {

// Printing at once on the test queue, money as the desk shows it.
void PrintOnTestQueue(const QString& dataDir)
{
    FreshRunRecord(dataDir);
    Beall().PrinterName = TestPrinter();
    Beall().Preview = false;
    // With this format, amounts print with space-separated thousands, for example 1 500 and 1 100.
    Beall().FormatFt = QStringLiteral("### ### ##0");
}

// The text of the one PDF the job printed.
QString PrintedText(const QString& job)
{
    // Anything other than exactly one PDF gives an empty text, which makes every expected string
    // in VerifyContains fail.
    const QStringList pdfs = WaitForPdfs(job);
    if (pdfs.size() != 1)
        return QString();
    const QString text = PdfText(pdfs.first());
    // The job's PDFs are removed once read, so the next print of the same job does not find them.
    RemoveQueuedPdfs(job);
    return text;
}

// Each failure message quotes the missing or unwanted string together with the whole printed text.
void VerifyContains(const QString& text, const QStringList& expected, const QStringList& absent = {})
{
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in:\n") + text));
    for (const QString& a : absent)
        QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" in:\n") + text));
}

QString Day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

class TestCashReports : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        OVIX_REQUIRE_PRINTER();
    }

    // An empty period still prints its header and zero totals; an income and
    // a payout print with their totals, an entry of an earlier day is left out.
    void cashReport_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("empty period")
            << false
            << QStringList{QStringLiteral("Össz.bev: 0"), QStringLiteral("Össz.kiad: 0"),
                           QStringLiteral("Egyenleg: 0")}
            << QStringList{QStringLiteral("nyitó pénz")};
        QTest::newRow("income and payout")
            << true
            << QStringList{QStringLiteral("nyitó pénz"), QStringLiteral("bérlet visszaadás"),
                           QStringLiteral("Össz.bev: 1 500"), QStringLiteral("Össz.kiad: -400"),
                           QStringLiteral("Egyenleg: 1 100")}
            << QStringList{QStringLiteral("régi")};
    }
    void cashReport()
    {
        QFETCH(bool, withEntries);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        QTemporaryDir dataDir;
        PrintOnTestQueue(dataDir.path());
        TestDatabase tdb;
        tdb.connectMain();
        // The client's date, compared in the header with the server's CURDATE that the procedure
        // books under.
        const QDate today = QDate::currentDate();
        if (withEntries) {
            // Dated three days ago, so the report for today must leave 'régi' out.
            ExecSql(
                QStringLiteral("INSERT INTO kassza (kasszatip, mozgas, datum, szoveg, osszeg, felhasznalo) "
                               "VALUES ('B', -1, CURDATE() - INTERVAL 3 DAY, 'régi', 9999, 'anna');"));
            // Worked example: 1500 income and 400 payout give Össz.bev 1 500, Össz.kiad -400 and
            // Egyenleg 1500 - 400 = 1 100.
            ExecSql(QStringLiteral("CALL sp_kasszaad('B', 1500, -1, 'nyitó pénz', 'anna');"));
            ExecSql(QStringLiteral("CALL sp_kasszaad('K', 400, -1, 'bérlet visszaadás', 'anna');"));
        }
        const QString job = QStringLiteral("qrNyomKassza");
        // Clears earlier PDFs of the job so that PrintedText finds only this print.
        RemoveQueuedPdfs(job);
        PrintCashReport(nullptr, today, today);
        // The header strings and the job name are expected in both rows, on top of each row's own
        // totals.
        VerifyContains(PrintedText(job),
                       QStringList{QStringLiteral("Kasszatörténet"),
                                   Day(today) + QStringLiteral(" - ") + Day(today),
                                   QStringLiteral("kassza típus"), QStringLiteral("qrNyomKassza"),
                                   QStringLiteral("Ovix.Net V")} +
                           expected,
                       absent);
    }

    // The traffic window's own condition is kept, the period added: the
    // free entry and the sale of the day before the period stay out.
    void trafficLog()
    {
        QTemporaryDir dataDir;
        PrintOnTestQueue(dataDir.path());
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES "
                               "(2, '11111116', 'Kiss Anna'), (3, '22222222', 'Nagy Béla');"));
        ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Uszoda', 30);"));
        ExecSql(QStringLiteral("INSERT INTO termek (termek, termek_nev, ar) VALUES "
                               "(1, 'Szauna', 1200), (2, 'Masszázs', 800), (3, 'Napozóágy', 500);"));
        // Movement 1 is a B entry at price 0 and movement 4 falls on 2024-02-29, before the
        // period; only the sales 2 and 3 should print.
        ExecSql(QStringLiteral(
            "INSERT INTO mozgas (mozgas, prntip, ugyfel, termek, jegy, datum, db, ar, storno) VALUES "
            "(1, 'B', 2, NULL, 1, '2024-03-01', 1, 0, 'N'),"
            "(2, 'S', 3, 1, NULL, '2024-03-01', 1, 1200, 'N'),"
            "(3, 'S', 2, 2, NULL, '2024-03-02', 1, 800, 'N'),"
            "(4, 'S', 3, 3, NULL, '2024-02-29', 1, 500, 'N');"));
        QStringList sql = TrafficListSql();
        // The window's own condition, prntip = 'S', is set on the list query, and the printer adds
        // the period to it.
        SetWhere(sql, QStringLiteral("(prntip = 'S')"), true);

        const QString job = QStringLiteral("qrMozgasNaplo");
        RemoveQueuedPdfs(job);
        // The period covers both days of movements 2 and 3, so the total is 1200 + 800 = 2000,
        // printed as 2 000.
        PrintTrafficLog(nullptr, sql, QDate(2024, 3, 1), QDate(2024, 3, 2));
        const QString text = PrintedText(job);
        VerifyContains(text,
                       {QStringLiteral("Forgalom napló"), QStringLiteral("2024.03.01"),
                        QStringLiteral("Szauna"), QStringLiteral("Nagy Béla"), QStringLiteral("1 200"),
                        QStringLiteral("2024.03.02"), QStringLiteral("Masszázs"), QStringLiteral("Kiss Anna"),
                        QStringLiteral("Összesen: 2 000"), QStringLiteral("qrMozgasNaplo")},
                       {QStringLiteral("Uszoda"), QStringLiteral("Napozóágy"), QStringLiteral("2024.02.29")});
        // Days in date order, movements in movement order.
        QVERIFY(text.indexOf(QStringLiteral("Szauna")) < text.indexOf(QStringLiteral("Masszázs")));
    }
};

QTEST_MAIN(TestCashReports)
#include "tst_cashreports.moc"
