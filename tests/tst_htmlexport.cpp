/*
 * Tests the HTML page writer end to end. `GuestPage` and `kGuests` supply the page settings and
 * cell text, and `Cell` serves that text to the writer. Each test writes through `WriteHtmlPage`
 * into a buffer or through `SaveHtmlPage` into a file. It then checks the bytes in Windows-1250,
 * the rounded column widths and how a parser reads the saved file back. It also checks how a
 * failed write is reported.
 */
#include "core/codec.h"
#include "core/errors.h"
#include "support/failingwrites.h"
#include "support/htmlcells.h"
#include "writers/htmlpage.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A two-column page on a 400-wide grid: widths 50 and 150 become 12% and 38% of the table, the
// values the later tests expect.
HtmlPage GuestPage()
{
    HtmlPage page;
    page.title = QStringLiteral("Vendégek");
    page.subtitle = QStringLiteral("Vendégek: 2 sor");
    page.applicationTitle = QStringLiteral("Ovix");
    page.written = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9));
    page.gridWidth = 400;
    page.columns = {{QStringLiteral("Név"), 50, FieldAlignment::Left},
                    {QStringLiteral("Kedvezmény"), 150, FieldAlignment::Right}};
    return page;
}

// The second row mixes a script tag, an ampersand and double quotes, so the tests can check that
// cell text is escaped and never becomes markup.
const QList<QStringList> kGuests{
    {QStringLiteral("Őze Ödön"), QStringLiteral("12,5")},
    {QStringLiteral("<script>alert(1)</script> & \"Tom\""), QStringLiteral("0")}};

// The cell callback reads from `kGuests`, so any row count passed with it must stay at two or
// below.
QString Cell(int row, int column)
{
    return kGuests[row][column];
}

} // namespace

class TestHtmlExport : public QObject
{
    Q_OBJECT

private slots:
    void widthPercent_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("percent");
        // Exact halves round to even: 50/400 is 12.5 and gives 12, while 150/400 is 37.5 and gives
        // 38.
        QTest::newRow("12.5 to even") << 50 << 400 << 12;
        QTest::newRow("37.5 to even") << 150 << 400 << 38;
        QTest::newRow("plain") << 100 << 300 << 33;
        // A grid width of zero yields 0% instead of a division by zero.
        QTest::newRow("no grid width") << 100 << 0 << 0;
    }

    void widthPercent()
    {
        QFETCH(int, width);
        QFETCH(int, grid);
        QFETCH(int, percent);
        QCOMPARE(WidthPercent(width, grid), percent);
    }

    void pageLines()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        HtmlPage page = GuestPage();
        // Dropping the second column keeps the expected page short: one header cell and one data
        // cell, both 12% wide.
        page.columns.removeLast();
        // The return value is the number of data rows written.
        QCOMPARE(WriteHtmlPage(buffer, page, 1, Cell), 1);
        // Every line ends in CRLF. The header cells get a grey background, and a row count line
        // follows the table. After it come the write time as yyyy.MM.dd hh:mm:ss and the
        // application title.
        const QString expected = QStringLiteral(
            "<html>\r\n\r\n<head>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
            "<title>Vendégek</title>\r\n"
            "<meta name=\"GENERATOR\" content=\"Vemora Bt. Grid2Html\">\r\n"
            "</head>\r\n\r\n<body>\r\n"
            "<p><strong><font face=\"Verdana\" size=\"2\">Vendégek</font></strong></p>\r\n"
            "<p><strong><font face=\"Verdana\" size=\"1\">Vendégek: 2 sor</font></strong></p>\r\n"
            "<div align=\"center\"><center>\r\n\r\n"
            "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"90%\">\r\n"
            "  <tr>\r\n"
            "    <td width=\"12%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" "
            "size=\"1\"><strong>Név</strong></font></td>\r\n"
            "  </tr>\r\n"
            "  <tr>\r\n"
            "    <td width=\"12%\"><font face=\"Verdana\" size=\"1\">Őze Ödön</font></td>\r\n"
            "  </tr>\r\n"
            "</table>\r\n</center></div>\r\n\r\n"
            "<p><font face=\"Verdana\" size=\"1\">Összesen 1 sor.</font></p>\r\n\r\n"
            "<p><font face=\"Verdana\" size=\"1\">2024.03.05 07:08:09</font></p>\r\n\r\n"
            "<p><font face=\"Courier New\" size=\"1\">Ovix</font></p>\r\n\r\n"
            "</body>\r\n</html>\r\n");
        // The buffer holds Windows-1250 bytes, matching the charset in the page's meta tag, so the
        // expected text is encoded the same way before comparing.
        QCOMPARE(buffer.data(), ToCp1250(expected));
    }

    void alignmentAndEmptyList()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteHtmlPage(buffer, GuestPage(), 0, Cell);
        const QString page = FromCp1250(buffer.data());
        // A right-aligned column puts a right-aligned paragraph inside the header's strong
        // element.
        QVERIFY(page.contains(QStringLiteral("<strong><p align=\"right\">Kedvezmény</strong>")));
        QVERIFY(page.contains(QStringLiteral("Összesen 0 sor.")));
        // With zero rows only the header row is written.
        QCOMPARE(page.count(QStringLiteral("<tr>")), 1);
    }

    void realParserSeesTextNotMarkup()
    {
        QTemporaryDir dir;
        // Neither folder on this path exists yet; `SaveHtmlPage` creates them.
        const QString path = dir.filePath(QStringLiteral("uj/mappa/vend_gek.htm")); // the folder is created
        HtmlPage page = GuestPage();
        page.title = QStringLiteral("Vendégek <b>&</b> Tõnu €");
        int progressCalls = 0;
        QCOMPARE(SaveHtmlPage(path, page, 2, Cell, [&](int) { ++progressCalls; }), 2);
        // The progress callback fires only on every tenth row, so two rows give no calls.
        QCOMPARE(progressCalls, 0); // only every tenth row

        const QJsonObject parsed = HtmlCells(path);
        // The title's markup, ampersand and special characters come back as the same plain text.
        QCOMPARE(parsed[QStringLiteral("title")].toString(), page.title);
        QCOMPARE(parsed[QStringLiteral("rows")].toArray(),
                 QJsonArray({QJsonArray({QStringLiteral("Név"), QStringLiteral("Kedvezmény")}),
                             QJsonArray({kGuests[0][0], kGuests[0][1]}),
                             QJsonArray({kGuests[1][0], kGuests[1][1]})}));
        QCOMPARE(parsed[QStringLiteral("widths")].toArray().first().toString(), QStringLiteral("12%"));
        QCOMPARE(parsed[QStringLiteral("widths")].toArray().at(1).toString(), QStringLiteral("38%"));
        const QJsonArray tags = parsed[QStringLiteral("tags")].toArray();
        // Neither the script tag from a cell nor the bold tag from the title reaches the parsed
        // tag list, because both were escaped.
        QVERIFY(!tags.contains(QStringLiteral("script")));
        QVERIFY(!tags.contains(QStringLiteral("b")));
    }

    void failedWriteKeepsEarlierFile()
    {
        FailAfterBytes device(600);
        // A device that stops accepting bytes partway must raise `OvixError` instead of returning
        // a row count.
        QVERIFY_THROWS_EXCEPTION(OvixError, WriteHtmlPage(device, GuestPage(), 2, Cell));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vendegek.htm"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("korabbi");
        earlier.close();
        // Under a 4096-byte file size limit, 1000 rows of the same accented text cannot fit, so
        // the save fails partway through.
        const QString report = RunWithFileSizeLimit(4096, [&] {
            try {
                SaveHtmlPage(path, GuestPage(), 1000, [](int, int) { return QStringLiteral("Árvíztűrő"); });
                return QString();
            } catch (const OvixError& e) {
                return e.message();
            }
        });
        // The message names the path, adds the Hungarian advice, and ends with the system's own
        // error text in parentheses.
        QCOMPARE(report, QStringLiteral("A fájl nem írható: %1\nA fájl túl nagy, vagy betelt a lemez. "
                                        "(File too large)")
                             .arg(path));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        // The failed save leaves the file already on disk untouched.
        QCOMPARE(earlier.readAll(), QByteArray("korabbi"));
    }
};

QTEST_GUILESS_MAIN(TestHtmlExport)
#include "tst_htmlexport.moc"
