#include "report/renderreport.h"

#include "core/errors.h"
#include "report/ean8.h"
#include "report/reportexpression.h"
#include "report/reportrows.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

namespace {

constexpr double kLineWidthMm = 0.25;

// One band as placed on a page: where, how high, and its element texts and
// downward shifts (from texts that grew above them).
struct PlacedBand
{
    const ReportBand* band = nullptr;
    QPointF origin; // mm, from the printable area's top-left corner
    double height = 0;
    QStringList texts;
    QList<double> shifts;
    QList<double> grownHeights;
};

struct Page
{
    QList<PlacedBand> bands;
    double used = 0; // mm of the printable height taken
};

bool IsText(ElementKind kind)
{
    return kind == ElementKind::Label || kind == ElementKind::Field || kind == ElementKind::Expression ||
           kind == ElementKind::PrintDateTime || kind == ElementKind::PageNumber || kind == ElementKind::Ean8;
}

QFont ToFont(const ReportFont& f)
{
    QFont font(f.family);
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

int TextFlags(const ReportElement& e)
{
    const Qt::Alignment vertical = e.alignment & Qt::AlignVertical_Mask;
    return int(e.alignment & Qt::AlignHorizontal_Mask) | int(vertical ? vertical : Qt::AlignTop) |
           (e.grows ? int(Qt::TextWordWrap) : 0);
}

class Renderer
{
public:
    Renderer(const ReportLayout& layout, const ReportRows& rows, QPagedPaintDevice& device,
             const QDateTime& printedAt)
        : m_layout(layout), m_rows(rows), m_device(device), m_printedAt(printedAt),
          m_mm(device.logicalDpiY() / 25.4)
    {
        m_height = paperSize().height() - layout.margins.top() - layout.margins.bottom();
    }

    int run()
    {
        layOut();
        if (m_pages.isEmpty())
            return 0;
        paint();
        return int(m_pages.size());
    }

private:
    // The paper as the layout turns it, in mm.
    QSizeF paperSize() const
    {
        const QSizeF s = m_layout.pageSize;
        return m_layout.orientation == QPageLayout::Landscape ? s.transposed() : s;
    }

    void layOut()
    {
        const int count = m_rows.rowCount();
        if (count == 0 && m_layout.whenEmpty == WhenEmpty::PrintNothing)
            return;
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
            for (int g = int(groups.size()) - 1; row > 0 && g >= changed; --g)
                place(groups[g].footer, {&m_rows, row - 1, groupStart[g], row - 1});
            for (int g = changed; g < groups.size(); ++g) {
                groupStart[g] = row;
                place(groups[g].header, {&m_rows, row, row, row});
            }
            place(m_layout.detail, {&m_rows, row, groups.isEmpty() ? 0 : groupStart.last(), row}, true);
        }
        for (int g = int(groups.size()) - 1; count > 0 && g >= 0; --g)
            place(groups[g].footer, {&m_rows, count - 1, groupStart[g], count - 1});
        if (count == 0 && m_layout.whenEmpty == WhenEmpty::PrintBlankRow)
            place(m_layout.detail, {&m_rows, -1, 0, -1}, true);
        place(m_layout.summary, {&m_rows, count - 1, 0, count - 1});
        finishPage();
    }

    void startPage()
    {
        m_pages.append(Page());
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
        Page& page = m_pages.last();
        const ReportBand& footer = m_layout.pageFooter;
        if (!footer.present())
            return;
        PlacedBand placed = measure(footer, {&m_rows, m_currentRow, 0, m_currentRow});
        placed.origin = QPointF(0, m_layout.roll ? page.used : m_height - placed.height);
        page.used = placed.origin.y() + placed.height;
        page.bands.append(placed);
    }

    void place(const ReportBand& band, const ExpressionScope& scope, bool detail = false)
    {
        if (!band.present())
            return;
        PlacedBand placed = measure(band, scope);
        const bool beside = detail && m_layout.columns > 1 && m_column > 0;
        if (!beside) {
            const double room = m_height - m_layout.pageFooter.height - m_pages.last().used;
            if (placed.height > room && !m_inHeaders && !onlyHeaders()) {
                finishPage();
                startPage();
            }
            m_rowTop = m_pages.last().used;
        }
        Page& page = m_pages.last();
        placed.origin = QPointF(detail ? m_column * m_layout.columnWidth : 0, m_rowTop);
        page.used = qMax(page.used, m_rowTop + placed.height);
        page.bands.append(placed);
        m_column = detail && m_layout.columns > 1 ? (m_column + 1) % m_layout.columns : 0;
    }

    bool onlyHeaders() const
    {
        for (const PlacedBand& b : m_pages.last().bands) {
            if (b.band != &m_layout.titleBand && b.band != &m_layout.pageHeader &&
                b.band != &m_layout.columnHeader)
                return false;
        }
        return true;
    }

    QString text(const ReportElement& e, const ExpressionScope& scope) const
    {
        switch (e.kind) {
        case ElementKind::Label:
            return e.text;
        case ElementKind::Field:
        case ElementKind::Ean8:
            return scope.row < 0 ? QString() : ReportValueText(m_rows.value(scope.row, e.text), e.format);
        case ElementKind::Expression:
            return ReportValueText(EvaluateExpression(e.text, scope), e.format);
        case ElementKind::PrintDateTime:
            return m_printedAt.toString(e.format.isEmpty() ? QStringLiteral("yyyy.MM.dd hh:mm:ss")
                                                           : e.format);
        case ElementKind::PageNumber:
            return e.text + QString::number(m_pages.size());
        default:
            return QString();
        }
    }

    PlacedBand measure(const ReportBand& band, const ExpressionScope& scope) const
    {
        PlacedBand placed;
        placed.band = &band;
        double growth = 0;
        for (const ReportElement& e : band.elements) {
            placed.texts.append(IsText(e.kind) ? text(e, scope) : QString());
            double height = e.box.height();
            if (e.grows) {
                const QFontMetricsF metrics(ToFont(e.font), &m_device);
                const QRectF bounds(0, 0, e.box.width() * m_mm, 1e6);
                height = qMax(
                    height, metrics.boundingRect(bounds, TextFlags(e), placed.texts.last()).height() / m_mm);
            }
            placed.grownHeights.append(height);
            growth = qMax(growth, height - e.box.height());
        }
        // What starts below a grown text moves down by its growth.
        for (const ReportElement& e : band.elements) {
            double shift = 0;
            for (int i = 0; i < band.elements.size(); ++i) {
                const ReportElement& above = band.elements[i];
                if (above.grows && e.box.top() >= above.box.bottom() - 0.01)
                    shift = qMax(shift, placed.grownHeights[i] - above.box.height());
            }
            placed.shifts.append(shift);
        }
        placed.height = band.height + growth;
        return placed;
    }

    void setPageLayout(double usedHeight)
    {
        QSizeF size = m_layout.pageSize;
        QPageLayout::Orientation orientation = m_layout.orientation;
        if (m_layout.roll) {
            const QSizeF paper = paperSize();
            size = QSizeF(paper.width(), qMin(paper.height(), usedHeight + m_layout.margins.top() +
                                                                  m_layout.margins.bottom()));
            orientation = QPageLayout::Portrait;
        }
        QPageLayout pageLayout(QPageSize(size, QPageSize::Millimeter), orientation, QMarginsF(),
                               QPageLayout::Millimeter);
        pageLayout.setMode(QPageLayout::FullPageMode);
        m_device.setPageLayout(pageLayout);
    }

    void paint()
    {
        setPageLayout(m_pages.first().used);
        QPainter painter;
        if (!painter.begin(&m_device))
            throw OvixError(QStringLiteral("A nyomtatás nem indítható."));
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int p = 0; p < m_pages.size(); ++p) {
            if (p > 0) {
                setPageLayout(m_pages[p].used);
                m_device.newPage();
            }
            for (const PlacedBand& band : m_pages[p].bands)
                paintBand(painter, band);
        }
    }

    QRectF toDevice(const QRectF& mm) const
    {
        return QRectF(mm.x() * m_mm, mm.y() * m_mm, mm.width() * m_mm, mm.height() * m_mm);
    }

    void paintBand(QPainter& painter, const PlacedBand& placed) const
    {
        const QPointF origin = placed.origin + QPointF(m_layout.margins.left(), m_layout.margins.top());
        for (int i = 0; i < placed.band->elements.size(); ++i) {
            const ReportElement& e = placed.band->elements[i];
            QRectF box = e.box.translated(origin + QPointF(0, placed.shifts[i]));
            box.setHeight(placed.grownHeights[i]);
            const QRectF r = toDevice(box);
            painter.save();
            switch (e.kind) {
            case ElementKind::Frame: {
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
                DrawEan8(painter, r, placed.texts[i]);
                break;
            default:
                painter.setFont(ToFont(e.font));
                painter.setPen(e.color);
                painter.drawText(r, TextFlags(e), placed.texts[i]);
                break;
            }
            painter.restore();
        }
    }

    const ReportLayout& m_layout;
    const ReportRows& m_rows;
    QPagedPaintDevice& m_device;
    QDateTime m_printedAt;
    double m_mm;         // device units per millimetre
    double m_height = 0; // printable mm of a page
    QList<Page> m_pages;
    int m_column = 0;
    double m_rowTop = 0;
    bool m_inHeaders = false;
    int m_currentRow = -1;
};

} // namespace

int RenderReport(const ReportLayout& layout, const ReportRows& rows, QPagedPaintDevice& device,
                 const QDateTime& printedAt)
{
    return Renderer(layout, rows, device, printedAt).run();
}
