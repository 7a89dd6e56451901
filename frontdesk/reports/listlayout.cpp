/*
 * Supplies the pieces the roll list reports are built from: fonts, the page header, group headers,
 * detail fields, total lines and the footer. All positions are millimetres from the band's
 * top-left corner. The band helpers append elements and raise the band's height only as far as
 * their own content needs, so a caller can stack several of them by passing increasing tops.
 * Totals are built as expression strings over the query rows named Qry.
 */
#include "reports/listlayout.h"

#include "common/programinfo.h"
#include "core/sqltext.h"

namespace {

const ReportFont kFooterFont{QStringLiteral("Courier New"), 5};
const double kLineHeight = 2.6;
// Text starts 1.1 mm in and runs 66.9 mm, ending at 68.0 mm, just inside the 69.1 mm frames.
const double kTextLeft = 1.1;
const double kTextWidth = 66.9;

} // namespace

ReportFont ListTitleFont()
{
    return {QStringLiteral("Arial"), 12, true};
}

ReportFont ListDataFont()
{
    return {QStringLiteral("Tahoma"), 7};
}

ReportFont ListBoldFont()
{
    return {QStringLiteral("Tahoma"), 7, true};
}

ReportFont ListCaptionFont()
{
    return {QStringLiteral("Tahoma"), 6, false, true};
}

void SetListHeader(ReportLayout& layout, const QString& title, const ListHeading& heading,
                   const QList<ListColumn>& columns)
{
    layout.caption = title;
    ReportBand& header = layout.pageHeader;
    const double captions = 10.25;
    header.height = captions + 6.05;
    header.elements << ShapeElement(ElementKind::Frame, QRectF(0, 0, kListWidth, 6.6))
                    << TextElement(ElementKind::Label, title, QRectF(kTextLeft, 0.6, kTextWidth, 5.5),
                                   ListTitleFont())
                    << TextElement(ElementKind::Label, heading.venue, QRectF(kTextLeft, 6.9, 38.0, 3.3),
                                   ListDataFont())
                    << TextElement(ElementKind::Label, heading.period, QRectF(40.0, 6.9, 28.0, 3.3),
                                   ListDataFont(), Qt::AlignRight)
                    << ShapeElement(ElementKind::Frame, QRectF(0, captions, kListWidth, 5.3));
    // Each caption sits 0.85 mm inside the caption frame, at the column's own left and width.
    // Detail fields meant to line up under it must use the same x values.
    for (const ListColumn& c : columns)
        header.elements << TextElement(ElementKind::Label, c.caption,
                                       QRectF(c.left, captions + 0.85, c.width, 3.5), ListCaptionFont(),
                                       c.alignment);
}

ReportGroup ListGroup(const QString& field, const QString& shownField, const QString& secondField)
{
    ReportGroup group;
    group.field = field;
    group.header.elements << TextElement(ElementKind::Field, shownField.isEmpty() ? field : shownField,
                                         QRectF(kTextLeft, 0.3, kTextWidth, 3.5), ListBoldFont());
    // The rule goes under the last text line: at 4.2 mm for one line, or at 7.6 mm when the second
    // field adds a line. The band ends 0.4 mm below the rule, at 4.6 or 8.0 mm.
    double rule = 4.2;
    if (!secondField.isEmpty()) {
        group.header.elements << ListField(secondField, QRectF(kTextLeft, 3.8, kTextWidth, 3.5));
        rule = 7.6;
    }
    group.header.elements << ListRule(rule);
    group.header.height = rule + 0.4;
    return group;
}

ReportElement ListField(const QString& field, const QRectF& box, Qt::Alignment alignment,
                        const QString& format)
{
    ReportElement e = TextElement(ElementKind::Field, field, box, ListDataFont(), alignment);
    e.format = format;
    return e;
}

ReportElement ListRule(double top)
{
    return ShapeElement(ElementKind::Rule, QRectF(0, top, kListWidth, 0));
}

void AddListTotal(ReportBand& band, const QString& label, const QString& expression, double top, bool framed,
                  const QString& format)
{
    const QRectF line(kTextLeft, top + 0.8, kTextWidth, 3.7);
    ReportFont italic = ListDataFont();
    italic.italic = true;
    // Framing draws a 5.2 mm box from top. The label and the total share one box and are told
    // apart by left and right alignment. An empty label adds no element.
    if (framed)
        band.elements << ShapeElement(ElementKind::Frame, QRectF(0, top, kListWidth, 5.2));
    if (!label.isEmpty())
        band.elements << TextElement(ElementKind::Label, label, line, italic);
    ReportElement total =
        TextElement(ElementKind::Expression, expression, line, ListDataFont(), Qt::AlignRight);
    total.format = format;
    band.elements << total;
    // This only grows the band, so totals and the footer can be added in any order. A total at top
    // 0.2 needs at least 5.8 mm.
    band.height = qMax(band.height, top + 5.6);
}

QString FormattedSum(const QString& format, const QString& field)
{
    // The format goes through QuoteSql, but the field name is spliced in as given, so it must be a
    // plain column name of the query.
    return QStringLiteral("FORMATNUMERIC(") + QuoteSql(format) + QStringLiteral(",SUM(Qry.") + field +
           QStringLiteral("))");
}

QString MoneySum(const QString& format, const QString& field)
{
    return QStringLiteral("FORMATMONEY(") + QuoteSql(format) + QStringLiteral(",SUM(Qry.") + field +
           QStringLiteral("))");
}

ReportElement MoneyField(const QString& field, const QRectF& box, const QString& format)
{
    ReportElement e = ListField(field, box, Qt::AlignRight, format);
    e.money = true;
    return e;
}

void AddListFooter(ReportBand& band, const QString& reportName, const QString& program, double top)
{
    const QRectF left(0, top, 45.0, kLineHeight);
    const QRectF right(23.0, top, 45.0, kLineHeight);
    // The second line sits 3.2 mm below the first (a 2.6 mm line plus a 0.6 mm gap), so the band
    // needs top + 6.4 mm.
    const QPointF nextLine(0, kLineHeight + 0.6);
    band.elements << TextElement(ElementKind::PrintDateTime, QString(), left, kFooterFont)
                  << TextElement(ElementKind::Label, reportName, right, kFooterFont, Qt::AlignRight)
                  << TextElement(ElementKind::Label, program + QStringLiteral(" V") + ProgramVersion(),
                                 left.translated(nextLine), kFooterFont)
                  << TextElement(ElementKind::Label,
                                 QString(HomePageUrl()).remove(QStringLiteral("https://")),
                                 right.translated(nextLine), kFooterFont, Qt::AlignRight);
    band.height = qMax(band.height, top + 2 * kLineHeight + 1.2);
}
