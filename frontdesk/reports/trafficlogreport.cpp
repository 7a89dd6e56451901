#include "reports/trafficlogreport.h"

#include "core/sqltext.h"
#include "reports/listlayout.h"

namespace {

const double kWidth = 69.1;

} // namespace

ReportLayout TrafficLogLayout(const QString& moneyFormat)
{
    ReportLayout layout = RollListLayout(QStringLiteral("qrMozgasNaplo"));

    layout.pageHeader.height = 12.4;
    layout.pageHeader.elements << ShapeElement(ElementKind::Frame, QRectF(0, 0, kWidth, 6.6))
                               << TextElement(ElementKind::Label, QStringLiteral("Forgalom napló"),
                                              QRectF(1.1, 0.6, 66.9, 5.5), ListTitleFont())
                               << ShapeElement(ElementKind::Frame, QRectF(0, 6.35, kWidth, 5.3))
                               << TextElement(ElementKind::Label, QStringLiteral("Tétel"),
                                              QRectF(1.1, 7.2, 34.0, 3.5), ListCaptionFont())
                               << TextElement(ElementKind::Label, QStringLiteral("Dátum / Idő"),
                                              QRectF(36.0, 7.2, 17.0, 3.5), ListCaptionFont())
                               << TextElement(ElementKind::Label, QStringLiteral("Ár"),
                                              QRectF(53.0, 7.2, 15.0, 3.5), ListCaptionFont(),
                                              Qt::AlignRight);

    ReportGroup day;
    day.field = QStringLiteral("datum");
    ReportFont bold = ListDataFont();
    bold.bold = true;
    day.header.height = 4.6;
    day.header.elements << TextElement(ElementKind::Field, day.field, QRectF(1.1, 0.3, 40.0, 3.5), bold)
                        << ShapeElement(ElementKind::Rule, QRectF(0, 4.2, kWidth, 0));
    layout.groups << day;

    ReportElement recorded = TextElement(ElementKind::Field, QStringLiteral("rogzitve"),
                                         QRectF(36.0, 0, 17.0, 3.3), ListDataFont());
    recorded.format = QStringLiteral("MM.dd hh:mm");
    ReportElement price = TextElement(ElementKind::Field, QStringLiteral("ar"), QRectF(53.0, 0, 15.0, 3.3),
                                      ListDataFont(), Qt::AlignRight);
    price.format = moneyFormat;
    layout.detail.height = 7.4;
    layout.detail.elements << TextElement(ElementKind::Field, QStringLiteral("tetel"),
                                          QRectF(1.1, 0, 34.0, 3.3), ListDataFont())
                           << TextElement(ElementKind::Field, QStringLiteral("ugyfel_nev"),
                                          QRectF(1.1, 3.4, 34.0, 3.3), ListDataFont())
                           << recorded << price << ShapeElement(ElementKind::Rule, QRectF(0, 7.0, kWidth, 0));

    layout.summary.elements << TextElement(ElementKind::Expression,
                                           QStringLiteral("'Összesen: ' + FORMATNUMERIC(") +
                                               QuoteSql(moneyFormat) + QStringLiteral(",SUM(Qry.ar))"),
                                           QRectF(1.1, 1.0, 66.9, 3.7), ListDataFont(), Qt::AlignRight);
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix"), 5.6);
    return layout;
}
