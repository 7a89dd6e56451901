/*
 * Describes the card print sheets as report layouts in millimetres. Sheet sets the shared page: A4
 * turned landscape, its margins, three columns each one card wide, and one card as the detail
 * band, with the frame printed even when there are no rows. CardSheetLayout adds to that band
 * either the back's single picture or the front's picture, bar code, card number and two thin
 * guide bars. PassPictureSheetLayout fills each card with one picture. CardSidePicture finds the
 * bitmap for a side.
 */
#include "reports/cardsheet.h"

#include "core/paths.h"

#include <QDir>
#include <QFile>

namespace {

// One detail band is one card, so the card size sets both the column width and the band height.
const double kCardWidth = 79.9;
const double kCardHeight = 47.3;
// The thickness of the cutting guides, drawn as filled rectangles.
const double kGuide = 0.1;

ReportLayout Sheet()
{
    ReportLayout layout;
    layout.name = QStringLiteral("qrKartya");
    layout.title = QStringLiteral("Kártya nyomtatás");
    layout.pageSize = QSizeF(210.0, 297.0);
    layout.orientation = QPageLayout::Landscape;
    // QMarginsF takes left, top, right and bottom, in that order.
    layout.margins = QMarginsF(5.0, 28.0, 29.0, 10.0);
    layout.columns = 3;
    layout.columnWidth = kCardWidth;
    layout.whenEmpty = WhenEmpty::PrintFrame;
    layout.detail.height = kCardHeight;
    return layout;
}

ReportElement Picture(const QImage& picture, const QRectF& box)
{
    ReportElement e = ShapeElement(ElementKind::Image, box);
    e.image = picture;
    return e;
}

} // namespace

ReportLayout CardSheetLayout(CardSide side, const QImage& picture)
{
    ReportLayout layout = Sheet();
    QList<ReportElement>& card = layout.detail.elements;
    if (side == CardSide::Back) {
        // The back has no code under its picture, so the picture is 29.8 tall instead of the
        // front's 18.2.
        card << Picture(picture, QRectF(2.1, 4.9, 76.4, 29.8));
        return layout;
    }
    // The bar code runs from 25.8 to 38.7 under the picture, and it is drawn from the kartya field
    // given as its text.
    ReportElement code = ShapeElement(ElementKind::Ean8, QRectF(21.9, 25.8, 56.6, 12.9));
    code.text = QStringLiteral("kartya");
    card << Picture(picture, QRectF(2.1, 4.9, 76.4, 18.2)) << code
         << TextElement(ElementKind::Field, QStringLiteral("kartya"), QRectF(1.5, 39.7, 76.9, 4.8),
                        {QStringLiteral("Trebuchet MS"), 11}, Qt::AlignHCenter)
         << ShapeElement(ElementKind::FilledRect, QRectF(0, 0, kGuide, kCardHeight))
         << ShapeElement(ElementKind::FilledRect, QRectF(0, kCardHeight - kGuide, kCardWidth, kGuide));
    return layout;
}

QImage CardSidePicture(CardSide side)
{
    const QString name =
        side == CardSide::Front ? QStringLiteral("Elolap.bmp") : QStringLiteral("Hatlap.bmp");
    // An installed program's folder is the system's; there the venue keeps its
    // artwork beside the configuration file.
    for (const QString& folder : {ProgramDir(), DataDir()}) {
        const QString path = QDir(folder).filePath(name);
        if (QFile::exists(path))
            return QImage(path);
    }
    return {};
}

ReportLayout PassPictureSheetLayout(const QImage& picture)
{
    ReportLayout layout = Sheet();
    layout.caption = QStringLiteral("Bérlet nyomtatás");
    // A 0.7 mm inset on the left and top, with the picture 78.5 × 46.0.
    layout.detail.elements << Picture(picture, QRectF(0.7, 0.7, 78.5, 46.0));
    return layout;
}
