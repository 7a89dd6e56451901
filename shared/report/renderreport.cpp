/*
 * Lays a report out and paints it. Layouter walks the rows once and places the title, headers,
 * group headers and footers, detail, summary and page footer bands onto pages in millimetres,
 * measuring growing texts with the paint device's fonts. ReportPages keeps that layout, so the
 * pages can be counted before any is painted. paint() hands each page's bands to Painter, which
 * sets every page's paper, cut to the used length on roll paper, and draws the elements in device
 * units. RenderReport lays out and paints all pages in one call.
 */
#include "report/renderreport.h"

#include "core/errors.h"
#include "report/ean8.h"
#include "report/printfont.h"
#include "report/reportexpression.h"
#include "report/reportrows.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace {

constexpr double kLineWidthMm = 0.25;
// The smallest size a name is shrunk to before it is shortened.
constexpr double kSmallestNamePoints = 5.0;

// What an element prints: its text (a page number's caption: the number is
// the page's own, added when painted), whether the text must be printed
// whole (a number is never cut), and where it lands: moved down by texts
// that grew above it, and its own grown height.
struct PlacedText
{
    QString text;
    // true by default, so the expression, print-time and page-number texts, built with the text
    // alone, print whole.
    bool whole = true;
    double shift = 0;
    double height = 0;
};

bool IsText(ElementKind kind)
{
    return kind == ElementKind::Label || kind == ElementKind::Field || kind == ElementKind::Expression ||
           kind == ElementKind::PrintDateTime || kind == ElementKind::PageNumber || kind == ElementKind::Ean8;
}

// Digits with signs, separators and at most a short unit ("12 500 Ft",
// "2024.03.01 - 2024.03.02", "10000002"): a number, not a name.
bool IsNumberText(const QString& text)
{
    // Non-letters holding at least one digit, then optionally one to three letters with an
    // optional point at the very end. Example: "12 500 Ft" matches, while "ab 12" does not,
    // because letters come before the digits.
    static const QRegularExpression number(QStringLiteral("^[^\\p{L}]*\\d[^\\p{L}]*(\\p{L}{1,3}\\.?)?$"));
    return number.match(text).hasMatch();
}

int TextFlags(const ReportElement& e)
{
    // Vertical alignment falls back to the top when none is set, and growing elements wrap at word
    // breaks.
    const Qt::Alignment vertical = e.alignment & Qt::AlignVertical_Mask;
    return int(e.alignment & Qt::AlignHorizontal_Mask) | int(vertical ? vertical : Qt::AlignTop) |
           (e.grows ? int(Qt::TextWordWrap) : 0);
}

// A one-line text in its box (device units), made to fit as ReportPages
// tells.
void DrawFittedText(QPainter& painter, QRectF box, const ReportElement& e, QString text, bool whole)
{
    QFont font = PrintFont(e.font);
    int flags = TextFlags(e);
    const QFontMetricsF natural(font, painter.device());
    if (natural.horizontalAdvance(text) > box.width()) {
        // A whole text may shrink down to half a point and is elided only if even that is too
        // wide. A name stops at 5 points, or at its own size if that is smaller, and is then cut
        // with an ellipsis.
        const double smallest = whole ? 0.5 : qMin(e.font.points, kSmallestNamePoints);
        double points = e.font.points;
        // Widths do not scale exactly with the size (hinting): step down
        // until the text fits or the smallest size is reached.
        for (;;) {
            const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
            if (width <= box.width() || points <= smallest)
                break;
            // Each step scales by the width ratio but shrinks at least 1 %, and never below the
            // smallest size. Example: a 10 pt text 120 wide in a 100-wide box goes straight to
            // min(9.9, 8.33) = 8.33 pt.
            points = qMax(smallest, qMin(points * 0.99, points * box.width() / width));
            font.setPointSizeF(points);
        }
        const QFontMetricsF fitted(font, painter.device());
        if (fitted.horizontalAdvance(text) > box.width()) {
            text = fitted.elidedText(text, Qt::ElideRight, box.width());
            // An elided text is aligned left, so its beginning shows.
            flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
        }
        // The smaller text keeps the line of its neighbours.
        if (flags & Qt::AlignTop)
            box.translate(0, natural.ascent() - fitted.ascent());
    }
    painter.setFont(font);
    painter.setPen(e.color);
    // TextDontClip lets glyphs reaching past a tight box still print.
    painter.drawText(box, flags | Qt::TextDontClip, text);
}

} // namespace

// One band as placed on a page: where, how high, and what its elements print.
struct PlacedBand
{
    const ReportBand* band = nullptr;
    QPointF origin; // mm, from the printable area's top-left corner
    double height = 0;
    QList<PlacedText> texts;
};

struct PlacedPage
{
    QList<PlacedBand> bands;
    double used = 0; // mm of the printable height taken
};

namespace {

// Lays a report out over its rows, band by band, onto pages.
class Layouter
{
public:
    Layouter(const ReportLayout& layout, const ReportRows& rows, const QPaintDevice& device,
             const QDateTime& printedAt, std::vector<PlacedPage>& pages)
        : m_layout(layout), m_rows(rows), m_device(device), m_printedAt(printedAt), m_pages(pages),
          m_mm(device.logicalDpiY() / 25.4)
    {
        // For landscape the size is swapped. m_height is the paper height left between the top and
        // bottom margins.
        const QSizeF paper =
            m_layout.orientation == QPageLayout::Landscape ? layout.pageSize.transposed() : layout.pageSize;
        m_height = paper.height() - layout.margins.top() - layout.margins.bottom();
    }

    void run()
    {
        const int count = m_rows.rowCount();
        // With no rows and PrintNothing, no page is made, so the report has 0 pages; otherwise at
        // least one page is started.
        if (count == 0 && m_layout.whenEmpty == WhenEmpty::PrintNothing)
            return;
        // Set before the first page, so its headers see row 0, or no row when the report is empty.
        m_currentRow = count > 0 ? 0 : -1;
        startPage();
        const QList<ReportGroup>& groups = m_layout.groups;
        QList<int> groupStart(groups.size(), 0);
        for (int row = 0; row < count; ++row) {
            m_currentRow = row;
            // The outermost group whose value changes starts anew, with
            // every group inside it.
            int changed = row == 0 ? 0 : int(groups.size());
            for (int g = 0; row > 0 && g < groups.size(); ++g) {
                if (m_rows.value(row, groups[g].field) != m_rows.value(row - 1, groups[g].field)) {
                    changed = g;
                    break;
                }
            }
            // Footers close innermost first and see the previous row, scoped from their group's
            // first row through that row.
            for (int g = int(groups.size()) - 1; row > 0 && g >= changed; --g)
                place(groups[g].footer, {&m_rows, row - 1, groupStart[g], row - 1});
            for (int g = changed; g < groups.size(); ++g) {
                groupStart[g] = row;
                place(groups[g].header, {&m_rows, row, row, row});
            }
            // The detail band is scoped from the innermost group's first row, or row 0 without
            // groups, through the current row.
            place(m_layout.detail, {&m_rows, row, groups.isEmpty() ? 0 : groupStart.last(), row}, true);
        }
        for (int g = int(groups.size()) - 1; count > 0 && g >= 0; --g)
            place(groups[g].footer, {&m_rows, count - 1, groupStart[g], count - 1});
        // PrintBlankRow places one detail band with row -1, so its fields print empty.
        if (count == 0 && m_layout.whenEmpty == WhenEmpty::PrintBlankRow)
            place(m_layout.detail, {&m_rows, -1, 0, -1}, true);
        // For an empty report the summary gets row -1 and the range 0 to -1.
        place(m_layout.summary, {&m_rows, count - 1, 0, count - 1});
        // Only the last page is finished here; place() finishes every earlier one when it breaks
        // the page.
        finishPage();
    }

private:
    void startPage()
    {
        m_pages.emplace_back();
        // Each page starts its detail columns at the left. m_inHeaders stops header bands from
        // breaking the page even when they do not fit.
        m_column = 0;
        m_inHeaders = true;
        // Headers show the fields of the row printed next.
        const ExpressionScope next{&m_rows, m_currentRow, 0, m_currentRow};
        if (m_pages.size() == 1)
            place(m_layout.titleBand, next);
        place(m_layout.pageHeader, next);
        place(m_layout.columnHeader, next);
        m_inHeaders = false;
    }

    void finishPage()
    {
        PlacedPage& page = m_pages.back();
        const ReportBand& footer = m_layout.pageFooter;
        // Without a page footer, a page ends where its last band ends.
        if (!footer.present())
            return;
        PlacedBand placed = measure(footer, {&m_rows, m_currentRow, 0, m_currentRow});
        // On roll paper the footer follows the last band; otherwise it sits at the bottom of the
        // printable height.
        placed.origin = QPointF(0, m_layout.roll ? page.used : m_height - placed.height);
        // used includes the footer, so a roll page's paper length covers it.
        page.used = placed.origin.y() + placed.height;
        page.bands.append(placed);
    }

    void place(const ReportBand& band, const ExpressionScope& scope, bool detail = false)
    {
        if (!band.present())
            return;
        PlacedBand placed = measure(band, scope);
        // With several detail columns, a detail band after the first column goes beside the
        // previous one at the same row top, so it cannot break the page.
        const bool beside = detail && m_layout.columns > 1 && m_column > 0;
        if (!beside) {
            // The room left keeps space for the page footer's layout height.
            const double room = m_height - m_layout.pageFooter.height - m_pages.back().used;
            // A band too high breaks the page, except while headers are placed or while the page
            // holds only headers. That keeps a band taller than a page from starting page after
            // page.
            if (placed.height > room && !m_inHeaders && !onlyHeaders()) {
                finishPage();
                startPage();
            }
            m_rowTop = m_pages.back().used;
        }
        PlacedPage& page = m_pages.back();
        placed.origin = QPointF(detail ? m_column * m_layout.columnWidth : 0, m_rowTop);
        // qMax keeps a short band in a later column from lowering the mark set by a taller
        // neighbour.
        page.used = qMax(page.used, m_rowTop + placed.height);
        page.bands.append(placed);
        // A detail band advances the column, wrapping after the last one (with 3 columns: 0, 1, 2,
        // 0); any other band returns to the first column.
        m_column = detail && m_layout.columns > 1 ? (m_column + 1) % m_layout.columns : 0;
    }

    bool onlyHeaders() const
    {
        // Bands are recognised by their address in the layout.
        for (const PlacedBand& b : m_pages.back().bands) {
            if (b.band != &m_layout.titleBand && b.band != &m_layout.pageHeader &&
                b.band != &m_layout.columnHeader)
                return false;
        }
        return true;
    }

    // The element's text and whether it must print whole: values that are
    // not names (numbers, dates, codes), totals and the system texts.
    PlacedText printed(const ReportElement& e, const ExpressionScope& scope) const
    {
        switch (e.kind) {
        case ElementKind::Label:
            return {e.text, IsNumberText(e.text)};
        case ElementKind::Field:
        case ElementKind::Ean8: {
            const QVariant value = scope.row < 0 ? QVariant() : m_rows.value(scope.row, e.text);
            const QString text = ReportValueText(value, e.format, e.money);
            // A field value that is not a string, such as a number or a date, prints whole; a
            // string prints whole only when it reads as a number.
            return {text, value.typeId() != QMetaType::QString || IsNumberText(text)};
        }
        case ElementKind::Expression:
            return {ReportValueText(EvaluateExpression(e.text, scope), e.format, e.money)};
        case ElementKind::PrintDateTime:
            return {
                m_printedAt.toString(e.format.isEmpty() ? QStringLiteral("yyyy.MM.dd hh:mm:ss") : e.format)};
        case ElementKind::PageNumber:
            // Only the caption here; the page's number is added in paintBand.
            return {e.text};
        default:
            return {};
        }
    }

    PlacedBand measure(const ReportBand& band, const ExpressionScope& scope) const
    {
        PlacedBand placed;
        placed.band = &band;
        double growth = 0;
        for (const ReportElement& e : band.elements) {
            PlacedText t = IsText(e.kind) ? printed(e, scope) : PlacedText();
            t.height = e.box.height();
            // A growing element takes the height its wrapped text needs at the box's width. It is
            // measured in device units and turned back into mm, and is never less than the box.
            if (e.grows) {
                const QFontMetricsF metrics(PrintFont(e.font), &m_device);
                // A height of 1e6 leaves the wrapped text unbounded downward.
                const QRectF bounds(0, 0, e.box.width() * m_mm, 1e6);
                t.height = qMax(t.height, metrics.boundingRect(bounds, TextFlags(e), t.text).height() / m_mm);
            }
            // The band grows by the largest growth among its elements.
            growth = qMax(growth, t.height - e.box.height());
            placed.texts.append(t);
        }
        // What starts below a grown text moves down by its growth.
        for (int i = 0; i < band.elements.size(); ++i) {
            for (int j = 0; j < band.elements.size(); ++j) {
                const ReportElement& above = band.elements[j];
                // An element whose top is at or below a growing element's bottom, within 0.01 mm,
                // moves down by that element's growth, and by the largest one when several are
                // above. Example: a box ending at 10 mm grows 4 mm, so an element at top 10 shifts
                // by 4.
                if (above.grows && band.elements[i].box.top() >= above.box.bottom() - 0.01)
                    placed.texts[i].shift =
                        qMax(placed.texts[i].shift, placed.texts[j].height - above.box.height());
            }
        }
        placed.height = band.height + growth;
        return placed;
    }

    const ReportLayout& m_layout;
    const ReportRows& m_rows;
    const QPaintDevice& m_device;
    QDateTime m_printedAt;
    std::vector<PlacedPage>& m_pages;
    double m_mm;         // device units per millimetre
    double m_height = 0; // printable mm of a page
    // The detail column the next detail band goes into.
    int m_column = 0;
    // The top of the current detail row, shared by the bands placed beside one another.
    double m_rowTop = 0;
    bool m_inHeaders = false;
    // The row whose fields page headers and footers show.
    int m_currentRow = -1;
};

// Paints laid-out pages on one device.
class Painter
{
public:
    Painter(const ReportLayout& layout, QPagedPaintDevice& device)
        : m_layout(layout), m_device(device), m_mm(device.logicalDpiY() / 25.4)
    {
    }

    // The paper of a page whose bands take `used` mm.
    void setPage(double used)
    {
        QSizeF size = m_layout.pageSize;
        QPageLayout::Orientation orientation = m_layout.orientation;
        // Roll paper keeps the page's width and takes only the used height plus margins, at most a
        // full page. It is set portrait because the size is already turned.
        if (m_layout.roll) {
            const QSizeF paper =
                orientation == QPageLayout::Landscape ? m_layout.pageSize.transposed() : m_layout.pageSize;
            size = QSizeF(paper.width(),
                          qMin(paper.height(), used + m_layout.margins.top() + m_layout.margins.bottom()));
            orientation = QPageLayout::Portrait;
        }
        // The device gets no margins; the report's margins are added to each band's origin in
        // paintBand instead.
        QPageLayout pageLayout(QPageSize(size, QPageSize::Millimeter), orientation, QMarginsF(),
                               QPageLayout::Millimeter);
        pageLayout.setMode(QPageLayout::FullPageMode);
        m_device.setPageLayout(pageLayout);
    }

    void paintBand(QPainter& painter, const PlacedBand& placed, int pageNumber) const
    {
        const QPointF origin = placed.origin + QPointF(m_layout.margins.left(), m_layout.margins.top());
        for (int i = 0; i < placed.band->elements.size(); ++i) {
            const ReportElement& e = placed.band->elements[i];
            const PlacedText& t = placed.texts[i];
            // The box moves down by the element's shift and takes its grown height.
            QRectF box = e.box.translated(origin + QPointF(0, t.shift));
            box.setHeight(t.height);
            const QRectF r = toDevice(box);
            painter.save();
            switch (e.kind) {
            case ElementKind::Frame: {
                // The frame's line is 0.25 mm in device units, and the rect is inset by half of it
                // so the stroke stays inside the box.
                const double w = kLineWidthMm * m_mm;
                painter.setPen(QPen(e.color, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
                break;
            }
            case ElementKind::Rule:
                painter.setPen(QPen(e.color, kLineWidthMm * m_mm));
                painter.drawLine(r.topLeft(), r.topRight());
                break;
            case ElementKind::FilledRect:
                painter.fillRect(r, e.color);
                break;
            case ElementKind::Image:
                if (!e.image.isNull())
                    painter.drawImage(r, e.image);
                break;
            case ElementKind::Ean8:
                // A text that is not a valid EAN-8 leaves the box empty.
                DrawEan8(painter, r, t.text);
                break;
            case ElementKind::PageNumber:
                DrawFittedText(painter, r, e, t.text + QString::number(pageNumber), true);
                break;
            default:
                // A growing text was measured to fit, so it is drawn wrapped at its own size;
                // fixed texts are fitted to one line.
                if (e.grows) {
                    painter.setFont(PrintFont(e.font));
                    painter.setPen(e.color);
                    painter.drawText(r, TextFlags(e), t.text);
                } else {
                    DrawFittedText(painter, r, e, t.text, t.whole);
                }
                break;
            }
            painter.restore();
        }
    }

private:
    QRectF toDevice(const QRectF& mm) const
    {
        return QRectF(mm.x() * m_mm, mm.y() * m_mm, mm.width() * m_mm, mm.height() * m_mm);
    }

    const ReportLayout& m_layout;
    QPagedPaintDevice& m_device;
    double m_mm; // device units per millimetre
};

} // namespace

ReportPages::ReportPages(const ReportLayout& layout, const ReportRows& rows, const QPaintDevice& device,
                         const QDateTime& printedAt)
    : m_layout(layout)
{
    // The whole layout is made at construction, so count() is known before painting.
    Layouter(m_layout, rows, device, printedAt, m_pages).run();
}

ReportPages::~ReportPages() = default;

int ReportPages::count() const
{
    return int(m_pages.size());
}

void ReportPages::paint(QPagedPaintDevice& device, int first, int last, RollPageLength length) const
{
    double longest = 0;
    for (const PlacedPage& page : m_pages)
        longest = qMax(longest, page.used);
    // RollPageLength::Longest gives every page the longest page's length; otherwise each page uses
    // its own.
    const auto used = [&](int p) { return length == RollPageLength::Longest ? longest : m_pages[p].used; };
    Painter pages(m_layout, device);
    // The first page's paper is set before begin(), and each later page's before newPage(), so
    // every page starts on its own size.
    pages.setPage(used(first));
    QPainter painter;
    if (!painter.begin(&device))
        throw OvixError(QStringLiteral("A nyomtatás nem indítható."));
    // Antialiasing is off for painting the bars and lines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int p = first; p <= last; ++p) {
        if (p > first) {
            pages.setPage(used(p));
            device.newPage();
        }
        for (const PlacedBand& band : m_pages[p].bands)
            pages.paintBand(painter, band, p + 1);
    }
}

int RenderReport(const ReportLayout& layout, const ReportRows& rows, QPagedPaintDevice& device,
                 const QDateTime& printedAt)
{
    const ReportPages pages(layout, rows, device, printedAt);
    // A report laid out with no pages, such as PrintNothing over no rows, paints nothing and
    // returns 0.
    if (pages.count() > 0)
        pages.paint(device, 0, pages.count() - 1);
    return pages.count();
}
