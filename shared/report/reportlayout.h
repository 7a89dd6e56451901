#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A banded report as plain data, measured in millimetres. RenderReport
// (report/renderreport.h) draws it over the rows of one data source.

struct ReportFont
{
    QString family = QStringLiteral("Tahoma");
    double points = 7;
    bool bold = false;
    bool italic = false;
};

enum class ElementKind {
    Label,         // text: the printed text
    Field,         // text: the field's name; format: number or date pattern
    Expression,    // text: the expression (report/reportexpression.h)
    Frame,         // an outlined rectangle
    Rule,          // a horizontal line along the box's top
    FilledRect,    // a rectangle filled with color
    Image,         // image stretched into the box
    Ean8,          // text: the field holding the code; digits under the bars
    PrintDateTime, // the date and time of printing, "yyyy.MM.dd hh:mm:ss"
    PageNumber,    // text (a caption) followed by the page number
};

struct ReportElement
{
    ElementKind kind = ElementKind::Label;
    QRectF box; // from the band's top-left corner
    QString text;
    // Numbers: a display format ("### ### ##0"); dates: a Qt date pattern.
    QString format;
    // Numbers are amounts of money: fillér are kept when the format shows none.
    bool money = false;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black; // text, line or fill colour
    // Texts only: wrap within the box's width and grow downwards; what lies
    // below the text in its band moves down with it.
    bool grows = false;
    QImage image;
};

struct ReportBand
{
    double height = 0; // 0: the band is not in the report
    QList<ReportElement> elements;

    bool present() const { return height > 0; }
};

// Rows are grouped on a field's value; a header starts each group and a
// footer (whose sums cover the group only) ends it.
struct ReportGroup
{
    QString field;
    ReportBand header;
    ReportBand footer;
};

enum class WhenEmpty {
    PrintNothing,  // no page at all
    PrintFrame,    // every band but the groups and the detail
    PrintBlankRow, // the frame and one detail band with empty fields
};

struct ReportLayout
{
    QString name;  // the report's own name ("qrBlokk")
    QString title; // the print job's name; the name when empty
    // The document's name for the operator (the preview's title); the job's
    // name when empty.
    QString caption;
    QSizeF pageSize{210, 297};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    // A continuous roll: each page is only as long as its bands (pageSize's
    // height is the longest piece).
    bool roll = false;
    // Detail bands side by side, each columnWidth wide.
    int columns = 1;
    double columnWidth = 0;
    WhenEmpty whenEmpty = WhenEmpty::PrintFrame;

    ReportBand titleBand; // first page only
    ReportBand pageHeader;
    ReportBand columnHeader;
    QList<ReportGroup> groups; // outermost first
    ReportBand detail;
    ReportBand summary; // after the last row
    ReportBand pageFooter;

    QString jobName() const { return title.isEmpty() ? name : title; }
    QString documentName() const { return caption.isEmpty() ? jobName() : caption; }
};

// A report of that name on the desk's 75 mm receipt roll, 2 mm margins.
inline ReportLayout RollLayout(const QString& name)
{
    ReportLayout layout;
    layout.name = name;
    layout.pageSize = QSizeF(75.0, 1000.0);
    layout.margins = QMarginsF(2.0, 2.0, 2.0, 2.0);
    layout.roll = true;
    return layout;
}

// A text element (label, field, expression, print date, page number).
inline ReportElement TextElement(ElementKind kind, const QString& text, const QRectF& box,
                                 const ReportFont& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportElement e;
    e.kind = kind;
    e.text = text;
    e.box = box;
    e.font = font;
    e.alignment = alignment;
    return e;
}

// A frame, rule, filled rectangle or bar code without a font of its own.
inline ReportElement ShapeElement(ElementKind kind, const QRectF& box, const QColor& color = Qt::black)
{
    ReportElement e;
    e.kind = kind;
    e.box = box;
    e.color = color;
    return e;
}
