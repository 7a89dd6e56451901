/*
 * Builds the cash history report "Kasszatörténet" on the roll layout. The page header holds a
 * frame, the title, the period and venue from the ListHeading, and captions placed like the lines
 * of an entry. Each entry fills an 11.4 mm band with three lines: the time and cash type, then the
 * indented text, then the opening amount, the amount and the closing balance. These three are
 * right-aligned in 21 mm columns. The summary shows total income, total payout and a balance,
 * followed by the shared list footer.
 */
#include "reports/cashreport.h"

#include "core/sqltext.h"
#include "reports/listlayout.h"

namespace {

const double kWidth = 69.1;
const double kAmountWidth = 21.0;
// The left edges of the three money columns; at 21 mm each they span 1.1–22.1, 23.5–44.5 and
// 46.0–67.0, all within the 69.1 width.
const QList<double> kAmountLefts = {1.1, 23.5, 46.0};

// An amount or balance on the third line of an entry.
ReportElement Money(const QString& field, double left, const QString& format)
{
    // The lines of an entry start at 0, 3.7 and 7.4, so 7.4 is the third line.
    ReportElement money = TextElement(ElementKind::Field, field, QRectF(left, 7.4, kAmountWidth, 3.5),
                                      ListDataFont(), Qt::AlignRight);
    money.format = format;
    money.money = true;
    return money;
}

ReportElement Caption(const QString& text, const QRectF& box, Qt::Alignment alignment = Qt::AlignLeft)
{
    return TextElement(ElementKind::Label, text, box, ListCaptionFont(), alignment);
}

} // namespace

ReportLayout CashReportLayout(const ListHeading& heading, const QString& moneyFormat)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrNyomKassza"));
    layout.caption = QStringLiteral("Kasszatörténet");

    // The captions follow the lines of an entry: the day and the type, then
    // (under the text's line) the three amounts over their columns.
    layout.pageHeader.height = 18.8;
    // The frame is 18.3 tall inside the 18.8 header and matches the report width.
    layout.pageHeader.elements << ShapeElement(ElementKind::Frame, QRectF(0, 0, kWidth, 18.3))
                               << TextElement(ElementKind::Label, layout.caption, QRectF(1.1, 0.8, 66.9, 5.5),
                                              ListTitleFont())
                               << TextElement(ElementKind::Label, heading.period, QRectF(1.1, 6.4, 30.0, 3.7),
                                              ListDataFont())
                               << TextElement(ElementKind::Label, heading.venue, QRectF(32.0, 6.4, 36.0, 3.7),
                                              ListDataFont(), Qt::AlignRight)
                               << Caption(QStringLiteral("dátum"), QRectF(1.1, 10.8, 20.0, 3.5))
                               << Caption(QStringLiteral("kassza típus"), QRectF(22.0, 10.8, 46.0, 3.5));
    // The captions go in the same order as the Money fields below, so each one sits above its
    // column.
    const QStringList amounts = {QStringLiteral("nyitó"), QStringLiteral("összeg"), QStringLiteral("záró")};
    for (int i = 0; i < amounts.size(); ++i)
        layout.pageHeader.elements << Caption(amounts[i], QRectF(kAmountLefts[i], 14.1, kAmountWidth, 3.5),
                                              Qt::AlignRight);

    // The day in full, so that it reads as a date.
    ReportElement recorded = TextElement(ElementKind::Field, QStringLiteral("rogzitve"),
                                         QRectF(1.1, 0, 20.0, 3.5), ListDataFont());
    // The format shows the time along with the day.
    recorded.format = QStringLiteral("yyyy.MM.dd hh:mm");
    layout.detail.height = 11.4;
    layout.detail.elements << recorded
                           << TextElement(ElementKind::Field, QStringLiteral("kasszatip_nev"),
                                          QRectF(22.0, 0, 46.0, 3.5), ListDataFont())
                           << TextElement(ElementKind::Field, QStringLiteral("szoveg"),
                                          QRectF(5.0, 3.7, 63.0, 3.5), ListDataFont())
                           << Money(QStringLiteral("nyito"), kAmountLefts[0], moneyFormat)
                           << Money(QStringLiteral("osszeg"), kAmountLefts[1], moneyFormat)
                           << Money(QStringLiteral("zaro"), kAmountLefts[2], moneyFormat);

    const QString income = MoneySum(moneyFormat, QStringLiteral("bevetel"));
    const QString payout = MoneySum(moneyFormat, QStringLiteral("kiadas"));
    // The balance adds both sums inside one FORMATMONEY call; QuoteSql turns the money format into
    // a literal within the expression.
    const QString balance = QStringLiteral("FORMATMONEY(") + QuoteSql(moneyFormat) +
                            QStringLiteral(",SUM(Qry.bevetel)+SUM(Qry.kiadas))");
    // Two framed boxes, each 5.2 tall, start at 1.0 and 6.0: totals in the first box, balance in
    // the second.
    layout.summary.elements << ShapeElement(ElementKind::Frame, QRectF(0, 1.0, kWidth, 5.2))
                            << TextElement(ElementKind::Expression,
                                           QStringLiteral("'Össz.bev: '+") + income +
                                               QStringLiteral("+'  Össz.kiad: '+") + payout,
                                           QRectF(1.1, 1.8, 66.9, 3.7), ListDataFont(), Qt::AlignRight)
                            << ShapeElement(ElementKind::Frame, QRectF(0, 6.0, kWidth, 5.2))
                            << TextElement(ElementKind::Expression, QStringLiteral("'Egyenleg: '+") + balance,
                                           QRectF(1.1, 6.8, 66.9, 3.7), ListDataFont(), Qt::AlignRight);
    // The footer starts at 12.4, below the second box, which ends at 11.2.
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix.Net"), 12.4);
    return layout;
}
