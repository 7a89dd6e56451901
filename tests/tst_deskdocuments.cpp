// The desk documents: rendered to PDF and measured as pictures, read back as
// text and bar codes, and printed through the real main window on the PDF
// queue of the private print server.
#include "common/runstate.h"
#include "core/dataset.h"
#include "core/sqlexec.h"
#include "desk/deskdocuments.h"
#include "desk/documentlayouts.h"
#include "desk/documentstore.h"
#include "desk/quickentrypage.h"
#include "desk/salepage.h"
#include "report/renderreport.h"
#include "report/reportrows.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/printedpages.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Order 1: three lines of 1 350, 800 and 12 500 for Kiss Anna; pass entry
// movement 7 on Uszoda; one-time tickets 3 and 4.
void InsertVenue(QSqlDatabase db)
{
    ExecSql(QStringLiteral(
                "INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Uszoda', 'N', 60);"),
            db);
    // Product 2 lists at 1 500 with vankedv 'I', and the guest below has kedvezmeny 10, so the
    // order line's 1 350 equals 1 500 less 10 per cent. Product 4 is the only one with egyszeri
    // 'I', and product 5's long name is the one that wraps on the receipt.
    ExecSql(
        QStringLiteral("INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, vankedv, "
                       "egyszeri) VALUES (2, 'Úszósapka', 'N', -1, -1, NULL, 1500, 'I', 'N'),"
                       "(3, 'Törölköző', 'N', -1, -1, NULL, 800, 'N', 'N'),"
                       "(4, 'Egyszeri belépőjegy', 'N', -1, -1, NULL, 2200, 'N', 'I'),"
                       "(5, 'Úszószemüveg, páramentes, tükrös, felnőtt méret', 'N', -1, -1, "
                       "NULL, 12500, 'N', 'N');"),
        db);
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, kedvezmeny) VALUES "
                           "(2, '10000002', 'Kiss Anna', 10);"),
            db);
    // The guest's pass of ticket type 1 runs 30 days from today with db 5. Movement 7 below
    // records vanmeg 4, which the entry ticket prints as " 4 ".
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db) VALUES "
                           "(21, 2, 1, CURDATE() + INTERVAL 30 DAY, 5);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO rendeles (rendeles, ugyfel, datum) VALUES (1, 2, CURDATE());"), db);
    ExecSql(QStringLiteral("INSERT INTO rendeles_sor (rendeles, termek, db, egysar) VALUES "
                           "(1, 2, 1, 1350), (1, 3, 1, 800), (1, 5, 1, 12500);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO mozgas (mozgas, ugyfel, jegy, datum, vanmeg) VALUES "
                           "(7, 2, 1, CURDATE(), 4);"),
            db);
    // All three one-time ticket rows belong to product 4, and row 3 carries the EAN the bar code
    // test reads back. The codes printed at payment are not among these rows; the preview test
    // counts five rows after paying.
    ExecSql(QStringLiteral("INSERT INTO egyszeri (egyszeri, termek, ean) VALUES (1, 4, '99000011'), "
                           "(2, 4, '99000028'), (3, 4, '99000035');"),
            db);
}

// Cast to int for the test data columns and back with Document(int): Entry is 0, Receipt 1 and
// Ticket 2, and that number also names the rendered file.
enum class Document { Entry, Receipt, Ticket };

// The receipt gets the key and an amount format that groups thousands with spaces, so 12500 prints
// as "12 500". The entry ticket layout takes no key. The one-time ticket layout is built with 1
// whatever key is asked for; only its SQL follows the key.
ReportLayout LayoutOf(Document d, int key)
{
    return d == Document::Entry     ? EntryTicketLayout()
           : d == Document::Receipt ? ReceiptLayout(key, QStringLiteral("### ### ##0"))
                                    : SingleUseTicketLayout(1);
}

// The key selects the data row, as the test rows pair them: movement 7 for the entry ticket, order
// 1 for the receipt and egyszeri row 3 for the one-time ticket.
QStringList SqlOf(Document d, int key)
{
    return d == Document::Entry     ? EntryTicketSql(key)
           : d == Document::Receipt ? ReceiptSql(key)
                                    : SingleUseTicketSql(key);
}

// Renders one document of the key to a PDF file in the folder.
QString RenderDocument(const QTemporaryDir& dir, QSqlDatabase db, Document d, int key)
{
    // The file name comes from the document number and the key; for example, the receipt of order
    // 1 becomes doc1-1.pdf.
    const QString path = dir.filePath(QStringLiteral("doc%1-%2.pdf").arg(int(d)).arg(key));
    DataSet data(db);
    data.setSql(SqlOf(d, key));
    // The rows are queried before the writer exists. RenderReport then walks them through
    // DataSetRows while painting onto the writer.
    data.open();
    QPdfWriter writer(path);
    writer.setResolution(600);
    RenderReport(LayoutOf(d, key), DataSetRows(data), writer);
    return path;
}

bool Near(const QRectF& measured, const QRectF& expected)
{
    // Each of the four edges may differ by at most 1.0 in the region's units, millimetres on the
    // 75 mm roll. A box of the right size that is shifted by more than that fails.
    return qAbs(measured.left() - expected.left()) <= 1.0 && qAbs(measured.top() - expected.top()) <= 1.0 &&
           qAbs(measured.right() - expected.right()) <= 1.0 &&
           qAbs(measured.bottom() - expected.bottom()) <= 1.0;
}

QString Describe(const QRectF& r)
{
    // Used as the failure message, e.g. "(2, 2) - (71.1, 9)" for the entry ticket's expected bar.
    return QStringLiteral("(%1, %2) - (%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// The main window over the venue with the desk documents really printed, on
// the test queue unless told otherwise.
struct PrintingDesk : DeskWindow
{
    // The base is built first and inserts the venue, then the seam override member. The two
    // run-record settings are written only after both exist.
    explicit PrintingDesk(int page, bool receipts = true, const QString& printer = TestPrinter())
        : DeskWindow(InsertVenue, page), real(DeskDocumentSeam(), {})
    {
        Beall().Nyomblokk = receipts;
        Beall().PrinterName = printer;
    }
    SeamOverride<void(const DeskDocumentRequest&)> real;
};

// Kiss Anna's open order 1 gets a cap and two one-time tickets and is paid:
// 1 350 + 800 + 12 500 + 1 350 + 2 x 2 200.
void PayOneCap(PrintingDesk& d)
{
    auto* page = d.window->findChild<SalePage*>(QStringLiteral("p02"));
    // The card is scanned before the searches, so the products go onto that guest's open order.
    Scan(Child<QLineEdit>(page, "SaleCardBox"), QStringLiteral("10000002"));
    auto* search = Child<QLineEdit>(page, "SearchBox");
    // Return adds the product found by each search. The total becomes 14 650 + 1 350 + 2 x 2 200 =
    // 20 400, which the payment test reads on the receipt.
    for (const QString& product : {QStringLiteral("Úsz"), QStringLiteral("Egy"), QStringLiteral("Egy")}) {
        TypeInto(search, product);
        QTest::keyClick(search, Qt::Key_Return);
    }
    // Ctrl+Return in the search box pays the order; everything the tests then see printed or
    // previewed follows from this key press.
    QTest::keyClick(search, Qt::Key_Return, Qt::ControlModifier);
}

} // namespace

class TestDeskDocuments : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    // Each document takes only the height of its bands on the roll, and its
    // parts stand where the layout puts them (the page's 2 mm margins
    // included).
    void documentsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<int>("document");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("height");
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<QRectF>("expected");
        // The black bar of the venue's name.
        QTest::newRow("entry ticket")
            << int(Document::Entry) << 7 << 39.2 << QRectF(0, 0, 75, 9.0) << QRectF(2.0, 2.0, 69.1, 7.0);
        // The bar code fills its box with quiet zones of equal width at
        // both sides: the bars above the ticket frame's bottom line, which
        // crosses the code's box, then the digits and guard bars below it.
        QTest::newRow("one-time ticket bars")
            << int(Document::Ticket) << 3 << 43.4 << QRectF(2.6, 22.6, 68.0, 9.0)
            << QRectF(30.2, 23.2, 36.0, 8.4);
        // The digits are expected at the same left and right edges, 30.2 and 66.2 mm, as the bars
        // above them, in a strip ending at 35.1 mm.
        QTest::newRow("one-time ticket digits")
            << int(Document::Ticket) << 3 << 43.4 << QRectF(2.6, 32.3, 68.0, 3.3)
            << QRectF(30.2, 32.3, 36.0, 2.8);
        // The long name takes a second line, 1.8 mm below its box.
        QTest::newRow("receipt") << int(Document::Receipt) << 1 << 4 + 14.0 + 4.2 + 3 * 7.4 + 1.8 + 18.8
                                 << QRectF(0, 44.7, 75, 7.0) << QRectF(2.0, 45.3, 69.1, 5.6);
        // Order 99 has no lines, so the sum drops the 4.2, the three 7.4 lines and the 1.8 wrap: 4
        // + 14 + 18.8 = 36.8 mm, against 65.0 mm for order 1. The measured region moves up by the
        // same 28.2 mm, from 44.7 to 16.5.
        QTest::newRow("receipt of no order") << int(Document::Receipt) << 99 << 4 + 14.0 + 18.8
                                             << QRectF(0, 16.5, 75, 7.0) << QRectF(2.0, 17.1, 69.1, 5.6);
    }
    void documentsStandWhereTheLayoutPutsThem()
    {
        QFETCH(int, document);
        QFETCH(int, key);
        QFETCH(double, height);
        QFETCH(QRectF, region);
        QFETCH(QRectF, expected);
        TestDatabase tdb;
        InsertVenue(tdb.connect(QStringLiteral("setup")));
        QTemporaryDir dir;
        // The page comes back as a picture at ten pixels per millimetre, which the size checks
        // below rely on when they divide by 10.
        const QImage page =
            PdfPicture(RenderDocument(dir, tdb.connect(QStringLiteral("doc")), Document(document), key));
        // A copy of every measured page is left under /tmp, named from the data tag with spaces
        // turned into underscores, e.g. ovix_document_one-time_ticket_bars.png.
        page.save(QStringLiteral("/tmp/ovix_document_%1.png")
                      .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
        // PDF page sizes are whole points: within a third of a millimetre.
        QVERIFY2(qAbs(page.width() / 10.0 - 75.0) <= 0.4, qPrintable(QString::number(page.width())));
        // The height is checked against the row's band sum with the same 0.4 mm allowance, 4
        // pixels, as the 75 mm width.
        QVERIFY2(qAbs(page.height() / 10.0 - height) <= 0.4, qPrintable(QString::number(page.height())));
        // The region limits the measurement to one part of the page. The box found there must
        // match the expected one to within Near's 1 mm on every edge.
        const QRectF measured = DarkBox(page, region);
        QVERIFY2(Near(measured, expected), qPrintable(Describe(measured)));
    }

    void documentTexts_data()
    {
        QTest::addColumn<int>("document");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("texts");
        // Movement 7's vanmeg 4 is expected with a space on each side, as " 4 ".
        QTest::newRow("entry ticket") << int(Document::Entry) << 7
                                      << QStringList{QStringLiteral("Fürdő üzemeltető"),
                                                     QStringLiteral("Uszoda"),
                                                     QStringLiteral("Felhasználható egység"),
                                                     QStringLiteral("10000002"),
                                                     QStringLiteral("Kiss Anna"),
                                                     QStringLiteral("Ovix.Net V23.0.0.67"),
                                                     QStringLiteral(" 4 "),
                                                     QStringLiteral("qrJegy")};
        // The total is 1 350 + 800 + 12 500 = 14 650, written in the layout's space-grouped
        // format.
        QTest::newRow("receipt")
            << int(Document::Receipt) << 1
            << QStringList{QStringLiteral("Fogyasztási lista"), QStringLiteral("Rendelés: 00000001"),
                           QStringLiteral("Törölköző"),         QStringLiteral("1 x 800 Ft"),
                           QStringLiteral("12 500 Ft"),         QStringLiteral("Összesen: 14 650"),
                           QStringLiteral("Ovix V23.0.0.67"),   QStringLiteral("qrBlokk")};
        // An order with no rows still renders its heading and a zero total.
        QTest::newRow("receipt of no order")
            << int(Document::Receipt) << 99
            << QStringList{QStringLiteral("Fogyasztási lista"), QStringLiteral("Összesen: 0")};
        QTest::newRow("one-time ticket")
            << int(Document::Ticket) << 3
            << QStringList{QStringLiteral("Egyszeri belépőjegy"), QStringLiteral("qrEgyszeri"),
                           QStringLiteral("Ovix.Net V23.0.0.67")};
        // With no egyszeri row 99, only qrEgyszeri is expected in the text.
        QTest::newRow("ticket of no row")
            << int(Document::Ticket) << 99 << QStringList{QStringLiteral("qrEgyszeri")};
    }
    void documentTexts()
    {
        QFETCH(int, document);
        QFETCH(int, key);
        QFETCH(QStringList, texts);
        TestDatabase tdb;
        InsertVenue(tdb.connect(QStringLiteral("setup")));
        QTemporaryDir dir;
        const QString text =
            PdfText(RenderDocument(dir, tdb.connect(QStringLiteral("doc")), Document(document), key));
        // Each expected piece is a substring test, so it may appear anywhere in the text.
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    }

    void ticketBarCodeReadsBack()
    {
        TestDatabase tdb;
        InsertVenue(tdb.connect(QStringLiteral("setup")));
        QTemporaryDir dir;
        const QString pdf = RenderDocument(dir, tdb.connect(QStringLiteral("doc")), Document::Ticket, 3);
        QProcess zbar;
        // zbarimg reads the page picture made from the PDF. With -q it prints only the decoded
        // symbol as type and data.
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), PdfPictureFile(pdf)});
        QVERIFY(zbar.waitForFinished(30000));
        // This is row 3's EAN, read back as EAN-8.
        QCOMPARE(QString::fromLatin1(zbar.readAllStandardOutput()).trimmed(),
                 QStringLiteral("EAN-8:99000035"));
    }

    // Paying on the sale page prints the receipt and both tickets on the
    // configured printer without a dialog; the tickets' jobs have names of
    // their own.
    void paymentPrintsOnTheConfiguredPrinter()
    {
        OVIX_REQUIRE_PRINTER();
        PrintingDesk d(2);
        // Files already on the queue under these names are removed first, so the waits below count
        // only this payment's output.
        RemoveQueuedPdfs(QStringLiteral("qrBlokk0000001"));
        RemoveQueuedPdfs(QStringLiteral("qrEgyszeri"));
        DialogScript dialogs;
        PayOneCap(d);
        // The receipt job's name carries the order number after qrBlokk.
        const QStringList receipt = WaitForPdfs(QStringLiteral("qrBlokk0000001"));
        QCOMPARE(receipt.size(), 1);
        const QString text = PdfText(receipt.first());
        // The receipt holds the whole paid order: the three earlier lines, the cap, and two
        // tickets at 2 200.
        QVERIFY2(text.contains(QStringLiteral("Összesen: 20 400")) &&
                     text.contains(QStringLiteral("Úszósapka")),
                 qPrintable(text));
        // Waits for two files named after the one-time ticket job.
        const QStringList tickets = WaitForPdfs(QStringLiteral("qrEgyszeri"), 2);
        QCOMPARE(tickets.size(), 2);
        QStringList codes;
        for (const QString& ticket : tickets) {
            QProcess zbar;
            zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), PdfPictureFile(ticket)});
            zbar.waitForFinished(30000);
            codes << QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
        }
        // The codes are sorted because the two tickets may arrive in either order. Neither code is
        // among the three inserted rows, so both belong to tickets the payment created.
        codes.sort();
        QCOMPARE(codes, (QStringList{QStringLiteral("EAN-8:99000042"), QStringLiteral("EAN-8:99000059")}));
        // No dialog and no message box may appear during the whole payment.
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(d.boxes.recorded().isEmpty());
    }

    void entryPrintsOnTheConfiguredPrinter()
    {
        OVIX_REQUIRE_PRINTER();
        PrintingDesk d(1);
        RemoveQueuedPdfs(QStringLiteral("qrJegy"));
        DialogScript dialogs;
        auto* page = d.window->findChild<QuickEntryPage*>(QStringLiteral("p01"));
        // The ticket type is chosen first. The card scan that follows is what makes the entry and
        // prints its ticket.
        Child<QToolButton>(page, "aJegy1Button")->click();
        Scan(Child<QLineEdit>(page, "CardBox"), QStringLiteral("10000002"));
        const QStringList ticket = WaitForPdfs(QStringLiteral("qrJegy"));
        QCOMPARE(ticket.size(), 1);
        const QString text = PdfText(ticket.first());
        QVERIFY2(text.contains(QStringLiteral("Kiss Anna")) && text.contains(QStringLiteral("Uszoda")),
                 qPrintable(text));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Without receipts nothing reaches the printer, and the sale is booked.
    void noReceiptsPrintNothing()
    {
        OVIX_REQUIRE_PRINTER();
        PrintingDesk d(2, false);
        // The job count is taken before paying, so only jobs this sale would add are compared.
        const int jobs = QueuedJobCount();
        DialogScript dialogs;
        PayOneCap(d);
        // One order with konyvelve 'I' shows that the payment was booked even though receipts were
        // off.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM rendeles WHERE konyvelve = 'I';"), 0), 1);
        QCOMPARE(QueuedJobCount(), jobs);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A printer that is not installed shows each document in the preview.
    void missingPrinterPreviews()
    {
        // There is no printer check here, because the name matches no installed printer and
        // nothing goes to a queue.
        PrintingDesk d(2, true, QStringLiteral("Nincs ilyen nyomtató"));
        DialogScript dialogs;
        QList<int> pages;
        // The handler runs for each preview dialog. updatePreview makes the widget lay out the
        // document before its pages are counted.
        dialogs.on(QStringLiteral("PrintPreview"), [&pages](QDialog* preview) {
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            widget->updatePreview();
            pages << widget->pageCount();
        });
        PayOneCap(d);
        // The receipt plus two tickets make three previews of one page each.
        QCOMPARE(dialogs.shown(), QStringList(3, QStringLiteral("PrintPreview")));
        QCOMPARE(pages, (QList<int>{1, 1, 1}));
        // Three inserted rows plus the two tickets sold by PayOneCap.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM egyszeri;"), 0), 5);
    }
};

// QTEST_MAIN makes a GUI application, which these tests need because they build the main window.
QTEST_MAIN(TestDeskDocuments)
#include "tst_deskdocuments.moc"
