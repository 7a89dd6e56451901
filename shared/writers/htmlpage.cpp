/*
 * Writes a grid as a fixed HTML page: a head, the title and subtitle, a table with a grey header
 * row and one row per record, then the row count, the time written and the application title.
 * WriteHtmlPage sends every line through PageLines, which encodes it as Windows-1250 with CR LF,
 * matching the charset the page declares, and throws OvixError on a short write. HtmlText escapes
 * every text taken from the caller, while WidthPercent and AlignmentPrefix give each cell its
 * width and opening tag. SaveHtmlPage makes the target folder and wraps the page in SaveWholeFile.
 */
#include "writers/htmlpage.h"

#include "core/codec.h"
#include "core/errors.h"
#include "writers/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <cmath>

namespace {

// Only right and centre get a paragraph opening tag; left gives empty text, so cells of such
// columns carry no tag.
QString AlignmentPrefix(FieldAlignment alignment)
{
    switch (alignment) {
    case FieldAlignment::Right:
        return QStringLiteral("<p align=\"right\">");
    case FieldAlignment::Center:
        return QStringLiteral("<p align=\"center\">");
    case FieldAlignment::Left:
        break;
    }
    return QString();
}

class PageLines
{
public:
    explicit PageLines(QIODevice& device) : m_device(device) {}
    void operator()(const QString& line)
    {
        const QByteArray bytes = ToCp1250(line) + "\r\n";
        if (m_device.write(bytes) != bytes.size())
            throw OvixError(m_device.errorString());
    }

private:
    QIODevice& m_device;
};

} // namespace

int WidthPercent(int width, int gridWidth)
{
    if (gridWidth <= 0)
        return 0;
    // For example, 25 of 200 pixels is 12.5, rounded to 12, while 35 of 200 is 17.5, rounded to
    // 18; a grid width of zero or less gives 0 instead of dividing by it.
    return int(std::nearbyint(width * 100.0 / gridWidth)); // the default rounding mode is to even
}

QString HtmlText(const QString& text)
{
    QString html;
    html.reserve(text.size());
    // Reading code points from toUcs4 keeps a surrogate pair together, so a character outside the
    // BMP gets one reference, not two.
    for (char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            html += QLatin1String("&amp;");
            continue;
        case U'<':
            html += QLatin1String("&lt;");
            continue;
        case U'>':
            html += QLatin1String("&gt;");
            continue;
        case U'"':
            html += QLatin1String("&quot;");
            continue;
        default:
            break;
        }
        const QString letter = QString::fromUcs4(&c, 1);
        // ASCII stays as is. Any other letter stays only when it survives a round trip through
        // Windows-1250; otherwise it becomes a decimal reference, e.g. U+4E2D becomes &#20013;.
        if (c < 0x80 || FromCp1250(ToCp1250(letter)) == letter)
            html += letter;
        else
            html += QStringLiteral("&#%1;").arg(quint32(c));
    }
    return html;
}

int WriteHtmlPage(QIODevice& device, const HtmlPage& page, int rowCount, const HtmlCellText& cellText,
                  const HtmlProgress& progress)
{
    PageLines line(device);
    const QString title = HtmlText(page.title);
    line(QStringLiteral("<html>"));
    line(QString());
    line(QStringLiteral("<head>"));
    line(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"));
    line(QStringLiteral("<title>") + title + QStringLiteral("</title>"));
    line(QStringLiteral("<meta name=\"GENERATOR\" content=\"Vemora Bt. Grid2Html\">"));
    line(QStringLiteral("</head>"));
    line(QString());
    line(QStringLiteral("<body>"));
    line(QStringLiteral("<p><strong><font face=\"Verdana\" size=\"2\">") + title +
         QStringLiteral("</font></strong></p>"));
    line(QStringLiteral("<p><strong><font face=\"Verdana\" size=\"1\">") + HtmlText(page.subtitle) +
         QStringLiteral("</font></strong></p>"));
    line(QStringLiteral("<div align=\"center\"><center>"));
    line(QString());
    line(QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"90%\">"));

    // Widths and opening tags are worked out once per column and reused by the header and every
    // row.
    QStringList widths;
    QStringList prefixes;
    for (const HtmlColumn& column : page.columns) {
        widths << QString::number(WidthPercent(column.width, page.gridWidth));
        prefixes << AlignmentPrefix(column.alignment);
    }
    line(QStringLiteral("  <tr>"));
    for (int c = 0; c < page.columns.size(); ++c)
        line(QStringLiteral("    <td width=\"") + widths[c] +
             QStringLiteral("%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>") +
             prefixes[c] + HtmlText(page.columns[c].caption) + QStringLiteral("</strong></font></td>"));
    line(QStringLiteral("  </tr>"));
    for (int row = 0; row < rowCount; ++row) {
        // Before the row at index 9 is written, progress gets 10, then 20 before index 19, and so
        // on; it cannot stop the page.
        if (progress && (row + 1) % 10 == 0)
            progress(row + 1);
        line(QStringLiteral("  <tr>"));
        for (int c = 0; c < page.columns.size(); ++c)
            line(QStringLiteral("    <td width=\"") + widths[c] +
                 QStringLiteral("%\"><font face=\"Verdana\" size=\"1\">") + prefixes[c] +
                 HtmlText(cellText(row, c)) + QStringLiteral("</font></td>"));
        line(QStringLiteral("  </tr>"));
    }

    line(QStringLiteral("</table>"));
    line(QStringLiteral("</center></div>"));
    line(QString());
    line(QStringLiteral("<p><font face=\"Verdana\" size=\"1\">Összesen %1 sor.</font></p>").arg(rowCount));
    line(QString());
    line(QStringLiteral("<p><font face=\"Verdana\" size=\"1\">") +
         page.written.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")) + QStringLiteral("</font></p>"));
    line(QString());
    line(QStringLiteral("<p><font face=\"Courier New\" size=\"1\">") + HtmlText(page.applicationTitle) +
         QStringLiteral("</font></p>"));
    line(QString());
    line(QStringLiteral("</body>"));
    line(QStringLiteral("</html>"));
    return rowCount;
}

int SaveHtmlPage(const QString& fileName, const HtmlPage& page, int rowCount, const HtmlCellText& cellText,
                 const HtmlProgress& progress)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw OvixError(QStringLiteral("%1: a mappa nem hozható létre.").arg(folder));
    int written = 0;
    SaveWholeFile(fileName, [&](QIODevice& file) {
        written = WriteHtmlPage(file, page, rowCount, cellText, progress);
    });
    return written;
}
