/*
 * Writes a worksheet with libxlsxwriter, which builds its workbook in a file, so the cells go to
 * sheet.xlsx in m_folder and finish copies that file into the target stream. Cell writers turn
 * rows and columns into library coordinates, take a cell format from format(), and pass every
 * library result through check, which throws OvixError. format() builds one format per attribute
 * set and date kind from the fonts startSheet stored and caches it, so startSheet comes before the
 * first cell. Until finish succeeds nothing reaches the stream, and the destructor closes an
 * unfinished workbook.
 */
#include "writers/xlsxfile.h"

#include "core/errors.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <xlsxwriter.h>

namespace {

constexpr int kMaxText = 32767; // the most characters a cell holds

QByteArray Utf8(const QString& text)
{
    // left counts UTF-16 units, so a text of 40000 keeps its first 32767 before it is encoded.
    return text.left(kMaxText).toUtf8();
}

} // namespace

XlsxFile::XlsxFile(QIODevice& stream) : m_stream(stream)
{
    if (!m_folder.isValid())
        throw OvixError(m_folder.errorString());
    m_path = m_folder.filePath(QStringLiteral("sheet.xlsx"));
    m_workbook = workbook_new(QFile::encodeName(m_path).constData());
    if (m_workbook)
        m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet)
        throw OvixError(QStringLiteral("A munkafüzet nem hozható létre."));
}

XlsxFile::~XlsxFile()
{
    // An unfinished workbook is still closed to free it; its file goes with the folder.
    if (m_workbook)
        workbook_close(m_workbook);
}

void XlsxFile::startSheet(const TxlFont& detail, const TxlFont& title, const TxlFont& header)
{
    m_fonts[0] = detail;
    m_fonts[1] = title;
    m_fonts[2] = header;
}

lxw_format* XlsxFile::format(TCellAttributes a, DateKind dateKind)
{
    // Attribute bits fill the low 16 bits and the date kind the bits above, so each pair gets its
    // own key and its own format.
    const int key = a.bits() | (int(dateKind) << 16);
    if (lxw_format* known = m_formats.value(key))
        return known;
    lxw_format* f = workbook_add_format(m_workbook);
    // caFont1, or no font bit at all, picks the detail font; otherwise caFont2 picks the title's
    // and caFont3 the header's. caFont4 alone also gives the detail font.
    const TxlFont& font = a.has(caFont1) || !(a.has(caFont2) || a.has(caFont3)) ? m_fonts[0]
                          : a.has(caFont2)                                      ? m_fonts[1]
                                                                                : m_fonts[2];
    format_set_font_name(f, font.name.toUtf8().constData());
    format_set_font_size(f, font.size);
    if (font.bold)
        format_set_bold(f);
    if (font.italic)
        format_set_italic(f);
    if (font.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (font.strikeOut)
        format_set_font_strikeout(f);
    if (a.has(caLeft))
        format_set_align(f, LXW_ALIGN_LEFT);
    else if (a.has(caCenter))
        format_set_align(f, LXW_ALIGN_CENTER);
    else if (a.has(caRight))
        format_set_align(f, LXW_ALIGN_RIGHT);
    // Set after the others, fill takes the place of any left, centre or right alignment.
    if (a.has(caFill))
        format_set_align(f, LXW_ALIGN_FILL);
    if (a.has(caHidden))
        format_set_hidden(f);
    if (a.has(caShaded))
        format_set_pattern(f, LXW_PATTERN_GRAY_125);
    if (a.has(caBottomBorder))
        format_set_bottom(f, LXW_BORDER_THIN);
    if (a.has(caTopBorder))
        format_set_top(f, LXW_BORDER_THIN);
    if (a.has(caLeftBorder))
        format_set_left(f, LXW_BORDER_THIN);
    if (a.has(caRightBorder))
        format_set_right(f, LXW_BORDER_THIN);
    switch (dateKind) {
    case DateKind::Date:
        format_set_num_format(f, "yyyy.mm.dd");
        break;
    case DateKind::Time:
        format_set_num_format(f, "hh:mm:ss");
        break;
    case DateKind::DateTime:
        format_set_num_format(f, "yyyy.mm.dd hh:mm:ss");
        break;
    case DateKind::None:
        break;
    }
    m_formats.insert(key, f);
    return f;
}

void XlsxFile::check(int error) const
{
    if (error != LXW_NO_ERROR)
        throw OvixError(QString::fromUtf8(lxw_strerror(lxw_error(error))));
}

void XlsxFile::writeColWidth(int col, int width)
{
    // For example, a width of 2560 gives 10.0 characters.
    check(worksheet_set_column(m_sheet, lxw_col_t(col), lxw_col_t(col), width / 256.0, nullptr));
}

void XlsxFile::writeNote(int row, int col, const QString& text)
{
    check(worksheet_write_comment(m_sheet, lxw_row_t(row), lxw_col_t(col), Utf8(text).constData()));
}

void XlsxFile::writeBlank(int row, int col, TCellAttributes attributes)
{
    check(worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col), format(attributes)));
}

void XlsxFile::writeInteger(int row, int col, TCellAttributes attributes, qint64 value)
{
    // The cell holds a double, so integers beyond 2^53 may be rounded.
    writeNumber(row, col, attributes, double(value));
}

void XlsxFile::writeNumber(int row, int col, TCellAttributes attributes, double value)
{
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), value, format(attributes)));
}

void XlsxFile::writeLabel(int row, int col, TCellAttributes attributes, const QString& text)
{
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), Utf8(text).constData(),
                                 format(attributes)));
}

void XlsxFile::writeBoolean(int row, int col, TCellAttributes attributes, bool value)
{
    check(
        worksheet_write_boolean(m_sheet, lxw_row_t(row), lxw_col_t(col), value ? 1 : 0, format(attributes)));
}

void XlsxFile::writeDate(int row, int col, TCellAttributes attributes, const QVariant& value)
{
    lxw_datetime when{};
    DateKind kind = DateKind::DateTime;
    QDate date;
    QTime time;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        kind = DateKind::Date;
        date = value.toDate();
        break;
    case QMetaType::QTime:
        kind = DateKind::Time;
        time = value.toTime();
        break;
    default:
        date = value.toDateTime().date();
        time = value.toDateTime().time();
        break;
    }
    // An invalid part leaves its fields at zero from the braced initialiser; a time alone has no
    // date, which the library takes as a time of day.
    if (date.isValid()) {
        when.year = date.year();
        when.month = date.month();
        when.day = date.day();
    }
    if (time.isValid()) {
        when.hour = time.hour();
        when.min = time.minute();
        // Milliseconds go into the fraction: 12 s 250 ms gives 12.25.
        when.sec = time.second() + time.msec() / 1000.0;
    }
    check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(col), &when, format(attributes, kind)));
}

void XlsxFile::finish()
{
    // errno is cleared first so that code reflects only the close.
    errno = 0;
    const lxw_error closed = workbook_close(m_workbook);
    const int code = errno;
    // Cleared before any throw, so the destructor does not close the workbook again.
    m_workbook = nullptr;
    // With a system error, the message gives both the library's and the system's reason; otherwise
    // check throws the library's alone.
    if (closed != LXW_NO_ERROR && code != 0)
        throw OvixError(QStringLiteral("A munkafüzet nem írható.\nRészletek: %1 (%2)")
                            .arg(QString::fromUtf8(lxw_strerror(closed)), QString::fromLocal8Bit(std::strerror(code))));
    check(closed);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw OvixError(file.errorString());
    while (!file.atEnd()) {
        // Copied in 64 KiB chunks; a short write to the stream throws with the stream's error.
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            throw OvixError(file.errorString());
        if (m_stream.write(chunk) != chunk.size())
            throw OvixError(m_stream.errorString());
    }
}
