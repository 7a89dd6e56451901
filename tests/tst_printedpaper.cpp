// Paper as the printer gets it: reports and desk documents printed on the
// test PDF queue and read back with pdftotext (text and word boxes) and
// pdftoppm (ink). OVIX_REPORT_PICTURES=DIR keeps the first page of each
// printed report there as a small PNG (scripts/report-pictures.sh).
#include "cash/trafficstore.h"
#include "common/runstate.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "desk/deskdocuments.h"
#include "desk/documentlayouts.h"
#include "report/printfont.h"
#include "report/reportrows.h"
#include "reports/cardsheet.h"
#include "reports/cashreport.h"
#include "reports/reportswindows.h"
#include "reports/trafficlogreport.h"
#include "reports/usagesummaryreport.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/printedpages.h"
#include "support/testdb.h"
#include "ui/reportoutput.h"

#include <QBuffer>
#include <QComboBox>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

namespace {

// Used as both the money and the count format. The expected texts show it grouping thousands with
// spaces, so 17100 prints as 17 100, and fillér amounts add ,50.
const QString kFormat = QStringLiteral("### ### ##0");
const QString kVenue = QStringLiteral("Városi Sportuszoda Kft.");
const QString kPeriod = QStringLiteral("2024.03.01 - 2024.03.02");
const QDate kFirst(2024, 3, 1);
const QDate kLast(2024, 3, 2);
// PDF points to millimetres: 72 points make one inch of 25.4 mm, so one point is about 0.353 mm.
constexpr double kPointMm = 25.4 / 72.0;

// Printing at once on the test queue, receipts on.
void PrintOnTestQueue(const QString& dataDir)
{
    // The settings below are written after FreshRunRecord, onto the run record it starts for the
    // given data folder.
    FreshRunRecord(dataDir);
    Beall().PrinterName = TestPrinter();
    // With preview off, the job goes straight to the queue with no preview dialog to answer.
    Beall().Preview = false;
    Beall().Nyomblokk = true;
    Beall().FormatFt = kFormat;
    Beall().FormatDb = kFormat;
}

// The print target dialog answered "Nyomtatás" on the test queue.
void AnswerPrintOnTestQueue(DialogScript& script)
{
    // Chooses the print item, selects the test printer by its name and accepts, so printing goes
    // to the queue the tests read.
    script.on(QStringLiteral("Tfrm_NyomtatasTipus"), [](QDialog* d) {
        Child<QRadioButton>(d, "PrintItem")->setChecked(true);
        Child<QComboBox>(d, "PrinterBox")->setCurrentText(TestPrinter());
        Click(d, "OKButton");
    });
}

// The text of all the PDFs, in job order, removed afterwards.
QString PrintedText(const QString& job, int pieces = 1)
{
    // WaitForPdfs may return fewer PDFs than pieces asked for.
    const QStringList pdfs = WaitForPdfs(job, pieces);
    QString text;
    for (const QString& pdf : pdfs)
        text += PdfText(pdf);
    // A shortfall does not fail here. The note appended to the text makes it visible when a later
    // text check fails.
    if (pdfs.size() != pieces)
        text += QStringLiteral("\n[%1 PDFs instead of %2]").arg(pdfs.size()).arg(pieces);
    return text;
}

// Does nothing unless OVIX_REPORT_PICTURES is set. pdftoppm renders only page 1, in gray, into
// DIR/name.png; -singlefile drops the page suffix. Names starting with "card" render at 40 dpi and
// all others at 110. The exit status is ignored.
void KeepPicture(const QString& pdf, const QString& name)
{
    const QString dir = qEnvironmentVariable("OVIX_REPORT_PICTURES");
    if (dir.isEmpty())
        return;
    const bool sheet = name.startsWith(QLatin1String("card"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), sheet ? QStringLiteral("40") : QStringLiteral("110"),
                       QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                       pdf, QDir(dir).filePath(name)});
}

// A word as pdftotext finds it, its box in mm from the page's top-left
// corner as the page is shown.
struct Word
{
    QString text;
    // Box in mm, converted from the points pdftotext reports.
    QRectF box;
};

QList<Word> PdfWords(const QString& pdf)
{
    QProcess p;
    // With -bbox, pdftotext writes an HTML page with one word element per word and its box in
    // points; "-" sends the page to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds; whatever output has arrived by then is parsed.
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Each match captures xMin, yMin, xMax, yMax and the word's text, in the order the attributes
    // appear.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]+)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Points from the page's top-left corner are scaled by kPointMm, so x = 72 becomes 25.4
        // mm.
        const QPointF topLeft(m.captured(1).toDouble() * kPointMm, m.captured(2).toDouble() * kPointMm);
        const QPointF bottomRight(m.captured(3).toDouble() * kPointMm, m.captured(4).toDouble() * kPointMm);
        // Ligatures ("ﬁ") as their letters.
        QString text = m.captured(5).normalized(QString::NormalizationForm_KC);
        // Only the ampersand entity is turned back into its character.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The rows of a report filled without a query: one row of the given values.
class OneRow : public ReportRows
{
public:
    // Takes the map by value and moves it into the member.
    explicit OneRow(QVariantMap values) : m_values(std::move(values)) {}
    int rowCount() const override { return 1; }
    // Every row index gives the same values. A field not in the map gives an invalid QVariant, so
    // OneRow({}) prints each field empty.
    QVariant value(int, const QString& field) const override { return m_values.value(field); }

private:
    QVariantMap m_values;
};

// Any name not matched, such as "cards", falls through to the front card sheet with a null
// picture. The receipt is built for order 1, which the preview title later shows as "rendelés 1".
ReportLayout NamedLayout(const QString& name)
{
    const ListHeading heading{kVenue, kPeriod};
    if (name == QLatin1String("receipt"))
        return ReceiptLayout(1, kFormat);
    if (name == QLatin1String("entry ticket"))
        return EntryTicketLayout();
    if (name == QLatin1String("traffic log"))
        return TrafficLogLayout(heading, kFormat);
    if (name == QLatin1String("cash report"))
        return CashReportLayout(heading, kFormat);
    if (name == QLatin1String("usage summary"))
        return UsageSummaryLayout(heading, kFormat);
    return CardSheetLayout(CardSide::Front, QImage());
}

// The font of the layout's first element that prints the field.
ReportFont FieldFont(const ReportLayout& layout, const QString& field)
{
    // Searches the page header, detail and summary bands first, then each group's header and
    // footer in group order.
    QList<const ReportBand*> bands = {&layout.pageHeader, &layout.detail, &layout.summary};
    for (const ReportGroup& g : layout.groups)
        bands << &g.header << &g.footer;
    for (const ReportBand* band : bands) {
        for (const ReportElement& e : band->elements) {
            // The first Field element whose text is the field name wins. If none matches, a
            // default ReportFont is returned.
            if (e.kind == ElementKind::Field && e.text == field)
                return e.font;
        }
    }
    return {};
}

// The width in mm the text takes in the font the printer draws it in.
double MeasuredWidth(const ReportFont& font, const QString& text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A 1200 dpi PDF device makes the metrics those of PDF output; the buffer only receives the
    // writer's bytes.
    QPdfWriter device(&buffer);
    device.setResolution(1200);
    // horizontalAdvance is in device pixels, and 1200 / 25.4 is about 47.24 pixels per mm, so 2400
    // pixels become about 50.8 mm.
    return QFontMetricsF(PrintFont(font), &device).horizontalAdvance(text) / (1200 / 25.4);
}

// A venue of two guests with passes, uses on 1 and 2 March, two sales (one
// with fillér), till entries, notes and a one-time ticket. Nothing in it
// holds "ő" or "ű": the queue turns them into glyphs pdftotext cannot read.
void InsertVenue()
{
    ExecSql(QStringLiteral("UPDATE tulajdonos SET tulajdonos = '%1';").arg(kVenue));
    ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev) VALUES (1, 'Uszoda'), (2, 'Szauna');"));
    ExecSql(QStringLiteral("INSERT INTO termek (termek, termek_nev, ar, egyszeri) VALUES "
                           "(1, 'Masszázs', 4275, 'N'), (4, 'Egyszeri napijegy', 2200, 'I');"));
    ExecSql(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, irsz, varos, cim) VALUES "
                       "(2, '32122015', 'Kiss Anna', '06 30 123 4567', '1138', 'Budapest', 'Váci út 41.'),"
                       "(3, '10000002', 'Nagy Béla', NULL, NULL, NULL, NULL);"));
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                           "(2, 1, '2024-06-30', 5), (3, 2, '2024-07-31', 10);"));
    // Three 'B' rows fall on both days and one 'S' row carries the fillér price 3847.5; the
    // traffic log expects "3 847,50" from that row.
    ExecSql(QStringLiteral(
        "INSERT INTO mozgas (mozgas, prntip, ugyfel, termek, jegy, datum, rogzitve, ar, vanmeg) VALUES "
        "(1, 'B', 2, NULL, 1, '2024-03-01', '2024-03-01 09:10', 0, 4),"
        "(2, 'B', 3, NULL, 2, '2024-03-01', '2024-03-01 10:00', 0, 9),"
        "(3, 'S', 3, 1, NULL, '2024-03-02', '2024-03-02 11:30', 3847.5, NULL),"
        "(4, 'B', 2, NULL, 1, '2024-03-02', '2024-03-02 12:00', 0, 3);"));
    // The cash report expects Össz.bev 23 847,50, which is the sum of the first two amounts, 20000
    // + 3847.5.
    ExecSql(QStringLiteral(
        "INSERT INTO kassza (kasszatip, mozgas, datum, rogzitve, szoveg, osszeg, felhasznalo) VALUES "
        "('B', -1, '2024-03-01', '2024-03-01 08:00', 'Nyitó pénz', 20000, 'anna'),"
        "('E', 3, '2024-03-02', '2024-03-02 11:30', 'Masszázs', 3847.5, 'anna'),"
        "('K', -1, '2024-03-02', '2024-03-02 18:00', 'Bérlet visszaadás', -1500, 'anna');"));
    ExecSql(
        QStringLiteral("INSERT INTO ugyfel_megjegyzes (ugyfel, rovid, megjegyzes, datum, felhasznalo) VALUES "
                       "(2, 'Szemüveg átadva', 'A recepción hagyta.', '2024-03-01', 'anna'),"
                       "(2, 'Hosszabbítás', 'Éves bérletet kérdezett.', '2024-03-02', 'anna');"));
    // Row 3 is the one PrintSingleUseTicket(3) prints; it points at termek 4, the one-time day
    // ticket.
    ExecSql(QStringLiteral("INSERT INTO egyszeri (egyszeri, termek, ean) VALUES (3, 4, '99000035');"));
}

// `count` rows numbered from 1 in three digits, through a recursive CTE.
QString Numbered(int count)
{
    // Returns only the WITH clause; the caller appends a SELECT reading n. For count 3, n yields
    // 1, 2, 3. Because the first row is added before the i < count test, a count below 1 still
    // yields the single row 1.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
        .arg(count);
}

// The distinct numbers printed after the word.
QSet<int> NumbersAfter(const QString& text, const QString& word)
{
    QSet<int> numbers;
    // Exactly three digits after one space, as LPAD(i, 3, '0') writes them; for example "Tétel
    // 007" gives 7.
    const QRegularExpression numbered(word + QStringLiteral(" (\\d{3})"));
    for (auto it = numbered.globalMatch(text); it.hasNext();)
        numbers.insert(it.next().captured(1).toInt());
    // As a set, a number printed on both pieces counts once. Its size therefore equals the row
    // count only if every number appears at least once.
    return numbers;
}

// Picks the case in everyRowOfALongRollReport and travels through its data table as an int.
enum class Long { TrafficLog, Notes, CashReport };

// Picks the case in documentsNameWhatTheyShow and travels through its data table as an int.
enum class Document {
    PassList,
    Usage,
    UsageSummary,
    UsageByGuest,
    TrafficLog,
    CashReport,
    GuestNotes,
    EntryTicket,
    SingleUseTicket,
    CardFronts,
    CardBacks,
};

} // namespace

class TestPrintedPaper : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        OVIX_REQUIRE_PRINTER();
    }

    // A roll report longer than one piece of the roll reaches the printer
    // whole: each piece a job of its own, every row on the paper, and the
    // page number of the last piece its own.
    void everyRowOfALongRollReport_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("total");
        // Each row count must split its report into two jobs. The totals follow from the inserted
        // rows: 173 sales of 1000 make 173 000, and 165 entries of 100 make 16 500.
        QTest::newRow("traffic log") << int(Long::TrafficLog) << QStringLiteral("qrMozgasNaplo")
                                     << QStringLiteral("Vendég") << 173
                                     << QStringLiteral("Összesen: 173 000");
        // The notes have no total. An empty total passes the contains check below, because
        // QString::contains is true for an empty string.
        QTest::newRow("notes") << int(Long::Notes) << QStringLiteral("qrUgyfel_Megjegyzes")
                               << QStringLiteral("Megjegyzés") << 120 << QString();
        QTest::newRow("cash report") << int(Long::CashReport) << QStringLiteral("qrNyomKassza")
                                     << QStringLiteral("Tétel") << 165 << QStringLiteral("Össz.bev: 16 500");
    }
    void everyRowOfALongRollReport()
    {
        QFETCH(int, report);
        QFETCH(QString, job);
        QFETCH(QString, word);
        QFETCH(int, rows);
        QFETCH(QString, total);
        QTemporaryDir dataDir;
        PrintOnTestQueue(dataDir.path());
        TestDatabase tdb;
        tdb.connectMain();
        // Leftover PDFs of this job name are removed first, so WaitForPdfs only finds this run's
        // output.
        RemoveQueuedPdfs(job);
        DialogScript script;
        switch (Long(report)) {
        case Long::TrafficLog: {
            ExecSql(
                QStringLiteral("INSERT INTO termek (termek, termek_nev, ar) VALUES (1, 'Szauna', 1000);"));
            // Guest i gets ugyfel i + 1, its card number padded to eight digits and a name padded
            // to three, e.g. 7 gives 00000007 and "Vendég 007".
            ExecSql(
                QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) ") + Numbered(rows) +
                QStringLiteral("SELECT i + 1, LPAD(i, 8, '0'), CONCAT('Vendég ', LPAD(i, 3, '0')) FROM n;"));
            ExecSql(QStringLiteral("INSERT INTO mozgas (prntip, ugyfel, termek, datum, ar) ") +
                    Numbered(rows) + QStringLiteral("SELECT 'S', i + 1, 1, '2024-03-01', 1000 FROM n;"));
            QStringList sql = TrafficListSql();
            SetWhere(sql, QStringLiteral("(mozgas > 0)"), true);
            // Both ends of the period are kFirst, the day every inserted sale is dated.
            PrintTrafficLog(nullptr, sql, kFirst, kFirst);
            break;
        }
        case Long::Notes:
            ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES "
                                   "(2, '32122015', 'Kiss Anna');"));
            ExecSql(QStringLiteral("INSERT INTO ugyfel_megjegyzes (ugyfel, rovid, megjegyzes, datum) ") +
                    Numbered(rows) +
                    QStringLiteral("SELECT 2, CONCAT('Megjegyzés ', LPAD(i, 3, '0')), 'Rendben.', "
                                   "CURDATE() FROM n;"));
            // Only the notes case answers the print target dialog here.
            AnswerPrintOnTestQueue(script);
            PrintGuestNotes(nullptr, 2);
            break;
        case Long::CashReport:
            ExecSql(
                QStringLiteral(
                    "INSERT INTO kassza (kasszatip, mozgas, datum, szoveg, osszeg, felhasznalo) ") +
                Numbered(rows) +
                QStringLiteral("SELECT 'B', -1, CURDATE(), CONCAT('Tétel ', LPAD(i, 3, '0')), 100, 'anna' "
                               "FROM n;"));
            // The entries were dated with CURDATE() on insert, and the report is asked for today,
            // so both sides mean the current day.
            PrintCashReport(nullptr, QDate::currentDate(), QDate::currentDate());
            break;
        }
        // Exactly two jobs must arrive, one for each piece of the roll.
        const QStringList pdfs = WaitForPdfs(job, 2);
        QCOMPARE(pdfs.size(), 2);
        QString text;
        for (const QString& pdf : pdfs)
            text += PdfText(pdf);
        // Across both pieces, every number from 001 up to rows must appear at least once.
        QCOMPARE(NumbersAfter(text, word).size(), rows);
        QVERIFY2(text.contains(total), qPrintable(text.right(400)));
        if (Long(report) == Long::Notes) {
            // The piece that closes the report says which page it is.
            const QString last =
                PdfText(pdfs.last()).contains(QStringLiteral("oldal:")) ? pdfs.last() : pdfs.first();
            // The piece carrying the page footer must show the second page.
            QVERIFY2(PdfText(last).contains(QStringLiteral("oldal: 2")),
                     qPrintable(PdfText(last).right(300)));
        }
        RemoveQueuedPdfs(job);
    }

    // (layout, field, value as the data source gives it, the field's box on
    // the page in mm, whether the text must print whole): every word of the
    // printed text lies inside its box. A number, date or code prints whole,
    // drawn smaller when it is wider than its box: its ink is as wide as the
    // text measured in the font used, or as the box. A name keeps its start
    // (and ends in "…" when even 5 points are too wide).
    void textsStayInTheirBoxes_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<bool>("whole");
        const QString longName = QStringLiteral("Családi szaunabérlet hétvégi napokra, tíz alkalom");
        // Boxes are in mm from the page's top-left corner, like Word boxes. A whole value must
        // read exactly as printed; name rows leave printed empty and are checked by their start
        // instead.
        QTest::newRow("receipt line")
            << QStringLiteral("receipt") << QStringLiteral("sorarstr")
            << QVariant(QStringLiteral("-1 290 000,50 Ft")) << QStringLiteral("-1 290 000,50 Ft")
            << QRectF(53.9, 20.2, 15.1, 3.2) << true;
        QTest::newRow("traffic log price")
            << QStringLiteral("traffic log") << QStringLiteral("ar") << QVariant(-12345678.5)
            << QStringLiteral("-12 345 678,50") << QRectF(55.0, 22.9, 15.0, 3.3) << true;
        QTest::newRow("cash amount") << QStringLiteral("cash report") << QStringLiteral("osszeg")
                                     << QVariant(-12345678.5) << QStringLiteral("-12 345 678,50")
                                     << QRectF(25.5, 28.2, 21.0, 3.5) << true;
        // A QDateTime value must print as year.month.day hour:minute.
        QTest::newRow("cash date") << QStringLiteral("cash report") << QStringLiteral("rogzitve")
                                   << QVariant(QDateTime(QDate(2026, 12, 13), QTime(5, 45)))
                                   << QStringLiteral("2026.12.13 05:45") << QRectF(3.1, 20.8, 20.0, 3.5)
                                   << true;
        QTest::newRow("usage count") << QStringLiteral("usage summary") << QStringLiteral("db")
                                     << QVariant(1234567.0) << QStringLiteral("1 234 567")
                                     << QRectF(55.0, 22.9, 15.0, 3.3) << true;
        QTest::newRow("entry card") << QStringLiteral("entry ticket") << QStringLiteral("kartya")
                                    << QVariant(QStringLiteral("12345678")) << QStringLiteral("12345678")
                                    << QRectF(32.7, 23.2, 37.3, 3.7) << true;
        QTest::newRow("entry guest") << QStringLiteral("entry ticket") << QStringLiteral("ugyfel_nev")
                                     << QVariant(QStringLiteral("Györgyváry-Kisfaludy Zsófia Krisztina"))
                                     << QString() << QRectF(32.7, 27.4, 37.3, 3.7) << false;
        QTest::newRow("entry ticket type")
            << QStringLiteral("entry ticket") << QStringLiteral("jegy_nev") << QVariant(longName) << QString()
            << QRectF(4.1, 11.5, 64.8, 6.1) << false;
        QTest::newRow("traffic log item")
            << QStringLiteral("traffic log") << QStringLiteral("tetel") << QVariant(longName) << QString()
            << QRectF(3.1, 22.9, 34.0, 3.3) << false;
    }
    void textsStayInTheirBoxes()
    {
        QFETCH(QString, layout);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, printed);
        QFETCH(QRectF, box);
        QFETCH(bool, whole);
        ReportLayout report = NamedLayout(layout);
        // The job name comes from the data tag with spaces turned to underscores; for example
        // "receipt line" becomes ovixfit_receipt_line. Each row therefore reads only its own PDF.
        const QString job =
            QStringLiteral("ovixfit_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        report.title = job;
        RemoveQueuedPdfs(job);
        // Prints the single row straight to the test printer, with no run record or dialog
        // involved.
        PrintReport(report, OneRow({{field, value}}), TestPrinter());
        const QStringList pdfs = WaitForPdfs(job);
        QCOMPARE(pdfs.size(), 1);

        QStringList line;
        for (const Word& w : PdfWords(pdfs.first())) {
            // A word belongs to the line when its centre lies within half the box height of the
            // box's centre, and it reaches within 0.5 mm of the box sideways. For the 3.2 mm
            // receipt box starting at 20.2, that takes words centred between 20.2 and 23.4.
            if (qAbs(w.box.center().y() - box.center().y()) > box.height() / 2 ||
                w.box.right() < box.left() - 0.5 || w.box.left() > box.right() + 0.5)
                continue;
            line << w.text;
            // Every word on the line must then lie inside the box, with 0.3 mm of slack on each
            // side.
            QVERIFY2(w.box.left() >= box.left() - 0.3 && w.box.right() <= box.right() + 0.3,
                     qPrintable(
                         QStringLiteral("%1 at %2..%3 mm").arg(w.text).arg(w.box.left()).arg(w.box.right())));
        }
        const QString text = line.join(QLatin1Char(' '));
        // The ink is measured in the box trimmed 0.2 mm at top and bottom, which keeps ink from
        // lines just above or below out of the box.
        const QRectF ink = DarkBox(PdfPicture(pdfs.first()), box.adjusted(0, 0.2, 0, -0.2));
        if (whole) {
            QCOMPARE(text, printed);
            // Text narrower than the box inks its measured width; wider text is drawn smaller to
            // fill the box. So the expected width is the smaller of the two, within 0.6 mm: a 15
            // mm box with text measuring 18 mm needs ink of 14.4 to 15.6 mm.
            const double expected = qMin(box.width(), MeasuredWidth(FieldFont(report, field), printed));
            QVERIFY2(qAbs(ink.width() - expected) <= 0.6,
                     qPrintable(QStringLiteral("ink %1 mm, text %2 mm").arg(ink.width()).arg(expected)));
        } else {
            // The name's start, whole or ending in "…" (read as "..."), from
            // the box's left edge.
            QString start = text;
            if (start.endsWith(QLatin1String("...")))
                start.chop(3);
            // The remaining start, trimmed, must begin the value, and the ink must begin within 1
            // mm of the box's left edge.
            QVERIFY2(!start.isEmpty() && value.toString().startsWith(start.trimmed()), qPrintable(text));
            QVERIFY2(ink.left() <= box.left() + 1.0, qPrintable(QString::number(ink.left())));
        }
        RemoveQueuedPdfs(job);
    }

    // A receipt's total carries fillér when a line does, so the lines add
    // up to it on the paper; whole lines keep a whole total.
    void receiptTotalAddsUp_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("expected");
        // Lines are (rendeles, termek, db, egysar). 17100 + 427.5 + 760 = 18287.5 carries fillér,
        // while 1350 + 800 + 12500 = 14650 stays whole.
        QTest::newRow("fillér") << 5 << QStringLiteral("(5, 1, 1, 17100), (5, 2, 1, 427.5), (5, 3, 1, 760)")
                                << QStringList{QStringLiteral("427,50 Ft"),
                                               QStringLiteral("Összesen: 18 287,50")};
        QTest::newRow("whole") << 6 << QStringLiteral("(6, 1, 1, 1350), (6, 2, 1, 800), (6, 3, 1, 12500)")
                               << QStringList{QStringLiteral("12 500 Ft"),
                                              QStringLiteral("Összesen: 14 650")};
    }
    void receiptTotalAddsUp()
    {
        QFETCH(int, order);
        QFETCH(QString, lines);
        QFETCH(QStringList, expected);
        QTemporaryDir dataDir;
        PrintOnTestQueue(dataDir.path());
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(
            QStringLiteral("INSERT INTO termek (termek, termek_nev) VALUES (1, 'Szauna'), (2, 'Kedvezmény'), "
                           "(3, 'Törölköző');"));
        ExecSql(QStringLiteral(
            "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, '32122015', 'Kiss Anna');"));
        ExecSql(QStringLiteral("INSERT INTO rendeles (rendeles, ugyfel, datum) VALUES (%1, 2, CURDATE());")
                    .arg(order));
        ExecSql(QStringLiteral("INSERT INTO rendeles_sor (rendeles, termek, db, egysar) VALUES ") + lines +
                QStringLiteral(";"));
        // The order number is padded to seven digits, so order 5 prints as job qrBlokk0000005.
        const QString job = QStringLiteral("qrBlokk%1").arg(order, 7, 10, QLatin1Char('0'));
        RemoveQueuedPdfs(job);
        PrintReceipt(order);
        const QStringList pdfs = WaitForPdfs(job);
        QCOMPARE(pdfs.size(), 1);
        const QString text = PdfText(pdfs.first());
        for (const QString& e : expected)
            QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in:\n") + text));
        // Only the fillér receipt is kept as a picture.
        if (order == 5)
            KeepPicture(pdfs.first(), QStringLiteral("receipt"));
        RemoveQueuedPdfs(job);
    }

    // What a manager expects on each printed document: every list report
    // names the venue and its period under the title, the till history has
    // headings over its amounts and days that read as dates.
    void documentsNameWhatTheyShow_data()
    {
        QTest::addColumn<int>("document");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QStringList>("expected");
        const QStringList venueAndPeriod = {kVenue, kPeriod};
        // The pass list has no period line to check; its total 15 is the two passes' db values, 5
        // + 10.
        QTest::newRow("pass list") << int(Document::PassList) << QStringLiteral("qrJegyReszletes")
                                   << QStringList{kVenue, QStringLiteral("Kiss Anna"),
                                                  QStringLiteral("Összesen: 15")};
        // The venue has three 'B' rows across the two days, matching the expected total of 3.
        QTest::newRow("usage") << int(Document::Usage) << QStringLiteral("qrFelhasznal")
                               << venueAndPeriod + QStringList{QStringLiteral("Összesen: 3")};
        QTest::newRow("usage summary") << int(Document::UsageSummary) << QStringLiteral("qrFelhasznalOssz")
                                       << venueAndPeriod + QStringList{QStringLiteral("Dátum összesen")};
        QTest::newRow("usage by guest") << int(Document::UsageByGuest) << QStringLiteral("qrUgyfelOssz")
                                        << venueAndPeriod + QStringList{QStringLiteral("Jegy összesen")};
        QTest::newRow("traffic log") << int(Document::TrafficLog) << QStringLiteral("qrMozgasNaplo")
                                     << venueAndPeriod + QStringList{QStringLiteral("3 847,50"),
                                                                     QStringLiteral("Összesen: 3 847,50")};
        QTest::newRow("cash report") << int(Document::CashReport) << QStringLiteral("qrNyomKassza")
                                     << venueAndPeriod + QStringList{QStringLiteral("nyitó"),
                                                                     QStringLiteral("összeg"),
                                                                     QStringLiteral("záró"),
                                                                     QStringLiteral("2024.03.02 11:30"),
                                                                     QStringLiteral("Össz.bev: 23 847,50")};
        QTest::newRow("notes") << int(Document::GuestNotes) << QStringLiteral("qrUgyfel_Megjegyzes")
                               << QStringList{kVenue, QStringLiteral("Szemüveg átadva"),
                                              QStringLiteral("oldal: 1")};
        QTest::newRow("entry ticket")
            << int(Document::EntryTicket) << QStringLiteral("qrJegy")
            << QStringList{kVenue, QStringLiteral("Uszoda"), QStringLiteral("Kiss Anna")};
        QTest::newRow("one-time ticket") << int(Document::SingleUseTicket) << QStringLiteral("qrEgyszeri")
                                         << QStringList{kVenue, QStringLiteral("Egyszeri napijegy")};
        // The queue names the file of "Kártya nyomtatás" with the octal bytes of "á".
        QTest::newRow("card fronts") << int(Document::CardFronts) << QStringLiteral("K_303_241rtya")
                                     << QStringList{QStringLiteral("32122015"), QStringLiteral("10000002")};
        QTest::newRow("card backs") << int(Document::CardBacks) << QStringLiteral("K_303_241rtya")
                                    << QStringList();
    }
    void documentsNameWhatTheyShow()
    {
        QFETCH(int, document);
        QFETCH(QString, job);
        QFETCH(QStringList, expected);
        QTemporaryDir dataDir;
        PrintOnTestQueue(dataDir.path());
        TestDatabase tdb;
        tdb.connectMain();
        InsertVenue();
        RemoveQueuedPdfs(job);
        DialogScript script;
        // Answered in every case; documents that never show the dialog leave the handler unused.
        AnswerPrintOnTestQueue(script);
        switch (Document(document)) {
        case Document::PassList:
            PrintPassList(nullptr, -1);
            break;
        case Document::Usage:
            PrintUsage(nullptr, -1, kFirst, kLast);
            break;
        case Document::UsageSummary:
            PrintUsageSummary(nullptr, -1, kFirst, kLast);
            break;
        case Document::UsageByGuest:
            PrintUsageByGuest(nullptr, -1, kFirst, kLast);
            break;
        case Document::TrafficLog: {
            // The window prints all it lists over a wide period: the header
            // names the days of its rows.
            QStringList sql = TrafficListSql();
            SetWhere(sql, QStringLiteral("(mozgas > 0)"), true);
            // The period runs far beyond the inserted rows on both sides, yet the heading must
            // still read kPeriod.
            PrintTrafficLog(nullptr, sql, kFirst.addMonths(-100), kLast.addMonths(100));
            break;
        }
        case Document::CashReport:
            PrintCashReport(nullptr, kFirst, kLast);
            break;
        case Document::GuestNotes:
            PrintGuestNotes(nullptr, 2);
            break;
        case Document::EntryTicket:
            PrintEntryTicket(1);
            break;
        case Document::SingleUseTicket:
            PrintSingleUseTicket(3);
            break;
        case Document::CardFronts:
        case Document::CardBacks:
            // The last argument picks the side, 1 for backs and 0 for fronts; both sides print
            // under the same job name.
            PrintCards(nullptr, -1, Document(document) == Document::CardBacks ? 1 : 0);
            break;
        }
        const QStringList pdfs = WaitForPdfs(job);
        QCOMPARE(pdfs.size(), 1);
        const QString text = PdfText(pdfs.first());
        for (const QString& e : expected)
            QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in:\n") + text));
        // The picture is named from the data tag with dashes, e.g. "card fronts" becomes
        // card-fronts. Because that name starts with "card", KeepPicture renders it at the sheet
        // resolution.
        KeepPicture(pdfs.first(), QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        RemoveQueuedPdfs(job);
    }

    // The preview names the document in Hungarian and shows a roll at the
    // page's width, a sheet whole.
    void previewNamesTheDocument_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        // The expected zoom mode travels as an int and is compared with the int read in the
        // handler.
        QTest::addColumn<int>("zoom");
        QTest::newRow("traffic log") << QStringLiteral("traffic log")
                                     << QStringLiteral("Nyomtatási kép - Forgalom napló")
                                     << int(QPrintPreviewWidget::FitToWidth);
        QTest::newRow("entry ticket")
            << QStringLiteral("entry ticket") << QStringLiteral("Nyomtatási kép - Belépőjegy")
            << int(QPrintPreviewWidget::FitToWidth);
        QTest::newRow("receipt") << QStringLiteral("receipt")
                                 << QStringLiteral("Nyomtatási kép - Fogyasztási lista, rendelés 1")
                                 << int(QPrintPreviewWidget::FitToWidth);
        QTest::newRow("cards") << QStringLiteral("cards")
                               << QStringLiteral("Nyomtatási kép - Kártya nyomtatás")
                               << int(QPrintPreviewWidget::FitInView);
    }
    void previewNamesTheDocument()
    {
        QFETCH(QString, layout);
        QFETCH(QString, title);
        QFETCH(int, zoom);
        DialogScript script;
        QString shownTitle;
        int shownZoom = -1;
        // Records the dialog's title and the zoom mode of its QPrintPreviewWidget, and closes
        // nothing itself.
        script.on(QStringLiteral("PrintPreview"), [&](QDialog* d) {
            shownTitle = d->windowTitle();
            shownZoom = int(d->findChild<QPrintPreviewWidget*>()->zoomMode());
        });
        // Previews an empty row with an empty printer name; the "cards" row reaches the card sheet
        // through the fallback in NamedLayout.
        PreviewReport(NamedLayout(layout), OneRow({}), QString());
        // If the preview never shows, shownTitle stays empty and shownZoom stays -1, so both
        // comparisons fail.
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownZoom, zoom);
    }
};

QTEST_MAIN(TestPrintedPaper)
#include "tst_printedpaper.moc"
