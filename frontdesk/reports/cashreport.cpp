#include "reports/cashreport.h"

#include "reports/listlayout.h"

namespace {

const double kWidth = 69.1;

// An amount or balance on the third line of an entry.
ReportElement Money(const QString& field, double left, const QString& format)
{
    ReportElement money =
        TextElement(ElementKind::Field, field, QRectF(left, 7.4, 21.0, 3.5), ListDataFont(), Qt::AlignRight);
    money.format = format;
    return money;
}

} // namespace

ReportLayout CashReportLayout(const QDate& first, const QDate& last, const QString& moneyFormat)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrNyomKassza"));
    const QString day = QStringLiteral("yyyy.MM.dd");

    layout.pageHeader.height = 15.5;
    layout.pageHeader.elements << ShapeElement(ElementKind::Frame, QRectF(0, 0, kWidth, 15.0))
                               << TextElement(ElementKind::Label, QStringLiteral("Kasszatörténet"),
                                              QRectF(1.1, 0.8, 66.9, 5.5), ListTitleFont())
                               << TextElement(ElementKind::Label,
                                              first.toString(day) + QStringLiteral(" - ") +
                                                  last.toString(day),
                                              QRectF(1.1, 6.4, 66.9, 3.7), ListDataFont())
                               << TextElement(ElementKind::Label, QStringLiteral("dátum"),
                                              QRectF(1.1, 10.8, 20.0, 3.5), ListCaptionFont())
                               << TextElement(ElementKind::Label, QStringLiteral("kassza típus"),
                                              QRectF(22.0, 10.8, 46.0, 3.5), ListCaptionFont());

    ReportElement recorded = TextElement(ElementKind::Field, QStringLiteral("rogzitve"),
                                         QRectF(1.1, 0, 20.0, 3.5), ListDataFont());
    recorded.format = QStringLiteral("MM:dd hh:mm");
    layout.detail.height = 11.4;
    layout.detail.elements << recorded
                           << TextElement(ElementKind::Field, QStringLiteral("kasszatip_nev"),
                                          QRectF(22.0, 0, 46.0, 3.5), ListDataFont())
                           << TextElement(ElementKind::Field, QStringLiteral("szoveg"),
                                          QRectF(5.0, 3.7, 63.0, 3.5), ListDataFont())
                           << Money(QStringLiteral("nyito"), 1.1, moneyFormat)
                           << Money(QStringLiteral("osszeg"), 23.5, moneyFormat)
                           << Money(QStringLiteral("zaro"), 46.0, moneyFormat);

    layout.summary.elements
        << ShapeElement(ElementKind::Frame, QRectF(0, 1.0, kWidth, 5.2))
        << TextElement(ElementKind::Expression,
                       QStringLiteral("'Össz.bev: '+FORMATNUMERIC('### ### ##0',SUM(Qry.bevetel))"
                                      "+'  Össz.kiad: '+FORMATNUMERIC('### ### ##0',SUM(Qry.kiadas))"),
                       QRectF(1.1, 1.8, 66.9, 3.7), ListDataFont(), Qt::AlignRight)
        << ShapeElement(ElementKind::Frame, QRectF(0, 6.0, kWidth, 5.2))
        << TextElement(
               ElementKind::Expression,
               QStringLiteral("'Egyenleg: '+FORMATNUMERIC('### ### ##0',SUM(Qry.bevetel)+SUM(Qry.kiadas))"),
               QRectF(1.1, 6.8, 66.9, 3.7), ListDataFont(), Qt::AlignRight);
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix.Net"), 12.4);
    return layout;
}
