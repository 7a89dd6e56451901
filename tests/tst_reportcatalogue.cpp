// The pass and usage reports: filled from their queries on a test venue,
// rendered to PDF and read back as text (the pages are kept as pictures
// under /tmp for a look), and one of them printed from the main window on
// the test PDF queue after the period dialog.
#include "cash/trafficstore.h"
#include "common/runstate.h"
#include "core/dataset.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "report/renderreport.h"
#include "report/reportrows.h"
#include "reports/listheading.h"
#include "reports/passlistreport.h"
#include "reports/reportstore.h"
#include "reports/usagebyguestreport.h"
#include "reports/usagereport.h"
#include "reports/usagesummaryreport.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/printedpages.h"
#include "support/testdb.h"

#include <QAction>
#include <QDateEdit>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

namespace {

// Quantity format mask handed to the layouts and, in the main-window test, stored as FormatDb;
// NumbersAfter accepts digit groups separated by spaces, so a grouped total still reads back as
// one number.
const QString kQuantity = QStringLiteral("### ### ##0");
// Heading given to every layout; its period text stays the same even for the "no uses" row, whose
// query asks for a later period.
const ListHeading kHeading{QStringLiteral("Fürdő üzemeltető"), QStringLiteral("2024.03.01 - 2024.03.02")};

// Two ticket types; Nagy Béla's card sorts before Kiss Anna's, Tóth Ödön is
// deleted. Uses: 1 March three (two on Uszoda), 2 March four (three on
// Szauna); a use of the day before, a reversed use and a sale stay out of
// every period report.
void InsertVenue(QSqlDatabase db)
{
    ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev) VALUES (1, 'Uszoda'), (2, 'Szauna');"), db);
    // Tóth Ödön's torolve 'I' is what keeps card 20000004 and his 40 units out of the pass list.
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, torolve) VALUES "
                           "(2, '32122015', 'Kiss Anna', 'N'), (3, '10000002', 'Nagy Béla', 'N'),"
                           "(4, '20000004', 'Tóth Ödön', 'I');"),
            db);
    // Passes of live guests: Kiss Anna 5 + 3 = 8 and Nagy Béla 10, so the pass list totals 18 for
    // every guest and 8 for guest 2; Tóth Ödön's 40 must not be counted.
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                           "(2, 1, '2024-06-30', 5), (2, 2, '2024-05-31', 3), (3, 1, '2024-07-31', 10),"
                           "(4, 1, '2024-07-31', 40);"),
            db);
    // In insertion order these are movements 1 to 10: the 1 March uses are 1–3 and the 2 March
    // uses 4–7, so 3 and 4 per day, and per ticket type Uszoda 3 (1, 2, 4) and Szauna 4 (3, 5, 6,
    // 7); 8 falls on 29 February, 9 is reversed and 10 is a sale with no ticket type.
    ExecSql(QStringLiteral("INSERT INTO mozgas (prntip, ugyfel, jegy, datum, rogzitve, storno) VALUES "
                           "('B', 2, 1, '2024-03-01', '2024-03-01 09:10', 'N'), ('B', 3, 1, '2024-03-01', "
                           "'2024-03-01 09:20', 'N'),"
                           "('B', 2, 2, '2024-03-01', '2024-03-01 10:00', 'N'), ('B', 3, 1, '2024-03-02', "
                           "'2024-03-02 08:00', 'N'),"
                           "('B', 2, 2, '2024-03-02', '2024-03-02 11:00', 'N'), ('B', 2, 2, '2024-03-02', "
                           "'2024-03-02 12:00', 'N'),"
                           "('B', 3, 2, '2024-03-02', '2024-03-02 13:00', 'N'), ('B', 3, 2, '2024-02-29', "
                           "'2024-02-29 13:00', 'N'),"
                           "('B', 3, 2, '2024-03-02', '2024-03-02 14:00', 'I'), ('S', 3, NULL, '2024-03-02', "
                           "'2024-03-02 15:00', 'N');"),
            db);
}

// Period of the reports, both days inclusive, so the 29 February use falls just outside it.
const QDate kFirst(2024, 3, 1);
const QDate kLast(2024, 3, 2);

// The numbers printed after a label, line by line in page order.
QList<int> NumbersAfter(const QString& text, const QString& label)
{
    QList<int> numbers;
    // The pattern is the escaped label, at least one whitespace, then digits that may be split by
    // spaces and end in a digit, at the end of a line (MultilineOption makes $ match each line
    // end); "Mindösszesen   1 234" yields 1234, while a label followed by other text on its line
    // yields nothing.
    const QRegularExpression line(QRegularExpression::escape(label) +
                                      QStringLiteral("\\s+([0-9 ]*[0-9])\\s*$"),
                                  QRegularExpression::MultilineOption);
    // globalMatch walks the matches in text order, so for "Dátum összesen" the list holds one
    // total per day in page order, e.g. {3, 4}.
    for (auto it = line.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).remove(QLatin1Char(' ')).toInt();
    return numbers;
}

// The helper stops at the first missing expected string or present absent string, and the failure
// message includes the whole rendered text; QVERIFY2 returns only from this helper.
void VerifyTexts(const QString& text, const QStringList& expected, const QStringList& absent = {})
{
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in:\n") + text));
    for (const QString& a : absent)
        QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" in:\n") + text));
}

} // namespace

// Renders each report over the shared venue and checks the text read back; one TestDatabase serves
// every slot, and render keeps the PDFs in m_dir.
class TestReportCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // The venue is inserted once, through the "setup" connection, and every test shares it;
    // without a configured test server m_db stays null.
    void initTestCase()
    {
        if (!TestServer::configured())
            return;
        m_db = std::make_unique<TestDatabase>();
        InsertVenue(m_db->connect(QStringLiteral("setup")));
    }
    void init() { OVIX_REQUIRE_DB(); }

    // Two days of two ticket types: a group and its own total per day, the
    // grand total their sum.
    void usageSummaryTotalsPerDay()
    {
        // Both the query name "qrFelhasznalOssz" and the version line are expected as printed text
        // on the page, and the 29 February use must not appear.
        const QString text = render(UsageSummaryLayout(kHeading, kQuantity), UsageSummarySql(-1, kFirst, kLast));
        VerifyTexts(text,
                    {QStringLiteral("Jegyek felhasználása összesen"), QStringLiteral("Mennyiség"),
                     QStringLiteral("2024.03.01"), QStringLiteral("2024.03.02"),
                     QStringLiteral("qrFelhasznalOssz"), QStringLiteral("Ovix V23.0.0.67")},
                    {QStringLiteral("2024.02.29")});
        // Day totals from InsertVenue: 1 March movements 1–3 give 3 and 2 March movements 4–7 give
        // 4; the reversed use and the sale, both on 2 March, are not counted.
        const QList<int> days = NumbersAfter(text, QStringLiteral("Dátum összesen"));
        QCOMPARE(days, (QList<int>{3, 4}));
        // The grand total must be the sum of the day totals, here 3 + 4 = 7, read back as a single
        // number.
        QCOMPARE(NumbersAfter(text, QStringLiteral("Mindösszesen")), QList<int>{days[0] + days[1]});
        // Days are listed in date order.
        QVERIFY(text.indexOf(QStringLiteral("2024.03.01")) < text.indexOf(QStringLiteral("2024.03.02")));
    }

    // guest, period -> the uses listed and their count.
    void usage_data()
    {
        QTest::addColumn<int>("guest");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // Every guest over both days has 7 uses; the 29 February use, the reversed use at 14:00
        // and the sale at 15:00 stay out.
        QTest::newRow("every guest") << -1 << kFirst << kLast
                                     << QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla"),
                                                    QStringLiteral("03.02 13:00"),
                                                    QStringLiteral("Összesen: 7")}
                                     << QStringList{QStringLiteral("02.29 13:00"),
                                                    QStringLiteral("03.02 14:00"),
                                                    QStringLiteral("03.02 15:00")};
        // Guest 2 is Kiss Anna, card 32122015: her uses at 09:10, 10:00, 11:00 and 12:00 make 4,
        // and Nagy Béla's 09:20 use must not appear.
        QTest::newRow("one guest") << 2 << kFirst << kLast
                                   << QStringList{QStringLiteral("32122015"), QStringLiteral("03.01 09:10"),
                                                  QStringLiteral("Összesen: 4")}
                                   << QStringList{QStringLiteral("Nagy Béla"), QStringLiteral("03.01 09:20")};
        // The frame alone: title, captions and a count of 0.
        QTest::newRow("no uses") << -1 << kLast.addDays(1) << kLast.addDays(30)
                                 << QStringList{QStringLiteral("Jegy"), QStringLiteral("Kártya"),
                                                QStringLiteral("Dátum / Idő"), QStringLiteral("Összesen: 0"),
                                                QStringLiteral("qrFelhasznal")}
                                 << QStringList{QStringLiteral("Uszoda"), QStringLiteral("Kiss Anna")};
    }
    void usage()
    {
        QFETCH(int, guest);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // Renders the usage layout over the row's guest and period; the text checks alone decide
        // the row.
        VerifyTexts(render(UsageLayout(kHeading), UsageSql(guest, first, last)), expected, absent);
    }

    // Every live guest's passes grouped by guest in card order, or one
    // guest's only.
    void passList_data()
    {
        QTest::addColumn<int>("guest");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // 18 is Kiss Anna's 5 + 3 plus Nagy Béla's 10; Tóth Ödön is deleted, so his card is
        // absent.
        QTest::newRow("every guest") << -1
                                     << QStringList{QStringLiteral("Jegyek részletes lista"),
                                                    QStringLiteral("Lejárat"),
                                                    QStringLiteral("10000002"),
                                                    QStringLiteral("Nagy Béla"),
                                                    QStringLiteral("32122015"),
                                                    QStringLiteral("Kiss Anna"),
                                                    QStringLiteral("2024.05.31"),
                                                    QStringLiteral("Összesen: 18"),
                                                    QStringLiteral("qrJegyReszletes")}
                                     << QStringList{QStringLiteral("20000004")};
        // Guest 2 only: Kiss Anna's Uszoda 5 and Szauna 3 make 8.
        QTest::newRow("one guest") << 2
                                   << QStringList{QStringLiteral("32122015"), QStringLiteral("Szauna"),
                                                  QStringLiteral("Összesen: 8")}
                                   << QStringList{QStringLiteral("Nagy Béla"), QStringLiteral("10000002")};
    }
    void passList()
    {
        QFETCH(int, guest);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // The pass list takes no period; it reads the passes as stored.
        const QString text = render(PassListLayout(kHeading, kQuantity), PassReportSql(guest));
        VerifyTexts(text, expected, absent);
        if (guest == -1) {
            // Card 10000002 sorts before 32122015, so Nagy Béla's group comes first.
            QVERIFY(text.indexOf(QStringLiteral("Nagy Béla")) < text.indexOf(QStringLiteral("Kiss Anna")));
            // Each guest's card heads the group, above the guest's passes.
            QVERIFY(text.indexOf(QStringLiteral("32122015")) > text.indexOf(QStringLiteral("2024.07.31")));
        }
    }

    // ticket type -> the groups and their totals.
    void usageByGuest_data()
    {
        QTest::addColumn<int>("ticketType");
        QTest::addColumn<QList<int>>("groupTotals");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // With every ticket type, Szauna's 4 uses are listed before Uszoda's 3, so the group
        // totals read {4, 3} in page order.
        QTest::newRow("every ticket type")
            << -1 << QList<int>{4, 3} << QStringList{QStringLiteral("Szauna"), QStringLiteral("Uszoda")}
            << QStringList();
        // Ticket type 1 is Uszoda: movements 1, 2 and 4 make 3.
        QTest::newRow("one ticket type") << 1 << QList<int>{3} << QStringList{QStringLiteral("Uszoda")}
                                         << QStringList{QStringLiteral("Szauna")};
    }
    void usageByGuest()
    {
        QFETCH(int, ticketType);
        QFETCH(QList<int>, groupTotals);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        const QString text =
            render(UsageByGuestLayout(kHeading, kQuantity), UsageByGuestSql(ticketType, kFirst, kLast));
        // Every row also expects the guest caption and the query name on the page.
        VerifyTexts(text, expected + QStringList{QStringLiteral("Vendég"), QStringLiteral("qrUgyfelOssz")},
                    absent);
        QCOMPARE(NumbersAfter(text, QStringLiteral("Jegy összesen")), groupTotals);
        // The grand total must equal the sum of the group totals: 4 + 3 = 7 for all types, 3 for
        // Uszoda alone.
        int sum = 0;
        for (int total : groupTotals)
            sum += total;
        QCOMPARE(NumbersAfter(text, QStringLiteral("Mindösszesen")), QList<int>{sum});
    }

    // The statement of the traffic log print keeps the window's own
    // conditions, adds the period to them and puts the rows in movement
    // order.
    void trafficLogKeepsTheWindowsConditions()
    {
        QStringList window = TrafficListSql();
        // The window's own filter is a name search for "Béla", which the print must carry over.
        SetWhere(window, TrafficCondition(false, QStringLiteral("Béla")), true);
        // This is an order the print must replace with movement order.
        SetOrderBy(window, QStringLiteral("ugyfel_nev"));
        const QStringList printed = TrafficLogReportSql(window, kFirst, kLast);
        // The print keeps the window's statement parts one for one, with the first part unchanged.
        QCOMPARE(printed.size(), window.size());
        QCOMPARE(printed.first(), window.first());
        // value(0) yields an empty string if no part starts with WHERE, and the comparison below
        // then fails.
        const QString where = printed.filter(QRegularExpression(QStringLiteral("^WHERE"))).value(0);
        // The period is appended to the window's WHERE part as one more AND condition with ISO
        // dates.
        QCOMPARE(where, window.filter(QRegularExpression(QStringLiteral("^WHERE"))).value(0) +
                            QStringLiteral(" AND (datum BETWEEN '2024-03-01' AND '2024-03-02')"));
        QVERIFY2(where.contains(QStringLiteral("'%Béla%'")), qPrintable(where));
        QCOMPARE(printed.last(), QStringLiteral("ORDER BY mozgas;"));
        // Nagy Béla's movements but the one of the day before, in movement
        // order.
        DataSet rows(m_db->connect(QStringLiteral("rows")));
        // The printed statement runs against the shared venue on a separate "rows" connection.
        rows.setSql(printed);
        rows.open();
        const QStringList movements = Column(rows, QStringLiteral("mozgas"));
        // Nagy Béla's movements are 2, 4, 7, 8, 9 and 10; 8 falls on 29 February and drops out,
        // while the reversed use 9 and the sale 10 stay, since the print filters only by name and
        // period.
        QCOMPARE(movements, (QStringList{"2", "4", "7", "9", "10"}));
    }

    // "Jegyek felhasználása összesen" of the main window proposes today
    // minus a month to today, then prints the chosen period at once on the
    // configured printer.
    void mainWindowAsksThePeriodFirst()
    {
        OVIX_REQUIRE_PRINTER();
        // Builds the main window over a venue filled by InsertVenue.
        DeskWindow desk(InsertVenue, 0);
        Beall().PrinterName = TestPrinter();
        // With preview off the report goes straight to the printer, so the period dialog is the
        // only dialog expected.
        Beall().Preview = false;
        Beall().FormatDb = kQuantity;
        const QString job = QStringLiteral("qrFelhasznalOssz");
        // Clears earlier PDFs of this job so that the queue count below sees only this print.
        RemoveQueuedPdfs(job);
        DialogScript dialogs;
        QDate proposedFirst, proposedLast;
        // The handler reads the dates the dialog proposes, then overwrites them with 1 and 2 March
        // and presses OK.
        dialogs.on(QStringLiteral("Tfrm_Idoszak"), [&](QDialog* d) {
            auto* from = Child<QDateEdit>(d, "DateTimePicker1");
            auto* to = Child<QDateEdit>(d, "DateTimePicker2");
            proposedFirst = from->date();
            proposedLast = to->date();
            from->setDate(kFirst);
            to->setDate(kLast);
            Click(d, "OKButton");
        });
        desk.window->findChild<QAction*>(QStringLiteral("aFelhasznalOssz"))->trigger();
        // Exactly one dialog, the period dialog, was shown.
        QCOMPARE(dialogs.shown(), QStringList{QStringLiteral("Tfrm_Idoszak")});
        QCOMPARE(proposedFirst, QDate::currentDate().addMonths(-1));
        QCOMPARE(proposedLast, QDate::currentDate());
        const QStringList pdfs = WaitForPdfs(job);
        // The one print job produced exactly one PDF.
        QCOMPARE(pdfs.size(), 1);
        const QString text = PdfText(pdfs.first());
        // The printed copy must show the same day totals, 3 and 4, and the same grand total, 7, as
        // the direct rendering.
        QCOMPARE(NumbersAfter(text, QStringLiteral("Dátum összesen")), (QList<int>{3, 4}));
        QCOMPARE(NumbersAfter(text, QStringLiteral("Mindösszesen")), QList<int>{7});
        // Leaves no PDF of this job behind on the queue.
        RemoveQueuedPdfs(job);
    }

    // Releases the shared test database after the last slot.
    void cleanupTestCase() { m_db.reset(); }

private:
    // The report over its query rendered to a PDF; its text. The page is
    // kept as /tmp/ovix_<report>_<row>.png.
    QString render(const ReportLayout& layout, const QStringList& sql)
    {
        // The query runs on its own "report" connection, and its rows then reach RenderReport
        // through DataSetRows.
        DataSet data(m_db->connect(QStringLiteral("report")));
        data.setSql(sql);
        data.open();
        // There is one PDF per layout name in m_dir, so a later row of the same test overwrites
        // it.
        const QString pdf = m_dir.filePath(layout.name + QStringLiteral(".pdf"));
        {
            // The writer lives only in this block, so it is destroyed, and its file complete,
            // before the PDF is read back.
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            RenderReport(layout, DataSetRows(data), writer);
        }
        // The data row's tag with spaces turned into underscores, e.g. "every guest" becomes
        // "every_guest"; slots without data rows give an empty tag.
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        // QFile::copy does not overwrite an existing file, so the previous picture is removed
        // first.
        QFile::remove(QStringLiteral("/tmp/ovix_%1_%2.png").arg(layout.name, tag));
        QFile::copy(PdfPictureFile(pdf), QStringLiteral("/tmp/ovix_%1_%2.png").arg(layout.name, tag));
        return PdfText(pdf);
    }

    // Holds the PDFs; QTemporaryDir removes the directory together with the test object.
    QTemporaryDir m_dir;
    // Null when no test server is configured.
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestReportCatalogue)
#include "tst_reportcatalogue.moc"
