/*
 * Builds the print layouts of the receipt-roll documents: the entry ticket, an order's receipt and
 * the one-time ticket. Each layout starts from RollLayout with the document's name. Elements are
 * then placed in millimetres across a 69.1 mm wide roll. The two tickets share the head from
 * AddTicketHead and a footer holding the version and the layout name. The receipt groups its lines
 * by guest and ends with a total computed by the report engine. Field elements name columns of the
 * query that the caller pairs with each layout.
 */
#include "desk/documentlayouts.h"

#include "common/programinfo.h"
#include "core/sqltext.h"
#include "core/textfields.h"

namespace {

const ReportFont kFooterFont{QStringLiteral("Courier New"), 5};
const ReportFont kSmallFont{QStringLiteral("Tahoma"), 7};
const ReportFont kTitleFont{QStringLiteral("Arial"), 14, true};

// Courier text at the left of a footer line, or at its right ending at 68 mm.
ReportElement FooterLeft(ElementKind kind, const QString& text, double top)
{
    return TextElement(kind, text, QRectF(0, top, 45.0, 2.6), kFooterFont);
}

ReportElement FooterRight(ElementKind kind, const QString& text, double top)
{
    // The two footer boxes overlap between 23 and 45 mm: left text starts at 0, and right text
    // ends at 68.
    return TextElement(kind, text, QRectF(23.0, top, 45.0, 2.6), kFooterFont, Qt::AlignRight);
}

QString VersionLabel(const QString& program)
{
    return program + QStringLiteral(" V") + ProgramVersion();
}

// The top of both tickets: frame, the venue's name white on black, the
// ticket's name in large letters and a date under it.
void AddTicketHead(QList<ReportElement>& elements, const QString& nameField, const QString& dateField)
{
    elements << ShapeElement(ElementKind::Frame, QRectF(0, 1.1, 69.1, 28.8))
             << ShapeElement(ElementKind::FilledRect, QRectF(0, 0, 69.1, 7.7));
    ReportElement venue =
        TextElement(ElementKind::Field, QStringLiteral("tulajdonos"), QRectF(0, 1.6, 69.1, 4.5),
                    {QStringLiteral("Arial"), 9, true}, Qt::AlignHCenter);
    // White, because the text stands on the filled band that runs from 0 to 7.7 mm.
    venue.color = Qt::white;
    elements << venue
             << TextElement(ElementKind::Field, nameField, QRectF(2.1, 9.5, 64.8, 6.1), kTitleFont,
                            Qt::AlignHCenter)
             << TextElement(ElementKind::Field, dateField, QRectF(2.1, 15.9, 64.8, 3.7), kSmallFont,
                            Qt::AlignHCenter);
}

} // namespace

ReportLayout EntryTicketLayout()
{
    ReportLayout layout = RollLayout(QStringLiteral("qrJegy"));
    layout.caption = QStringLiteral("Belépőjegy");
    layout.whenEmpty = WhenEmpty::PrintBlankRow;
    // The detail band is the whole ticket. The head runs to 19.6 mm, the unit and card boxes run
    // from 20.1 to 29.9, and the footer sits at 30.7, all within 35.2.
    layout.detail.height = 35.2;
    QList<ReportElement>& e = layout.detail.elements;
    AddTicketHead(e, QStringLiteral("jegy_nev"), QStringLiteral("rogzitve"));
    // The left box holds the usable-units caption over vanmeg. The right box holds the card over
    // the guest's name.
    e << ShapeElement(ElementKind::Frame, QRectF(0, 20.1, 29.9, 9.8))
      << TextElement(ElementKind::Label, QStringLiteral("Felhasználható egység"),
                     QRectF(1.1, 21.2, 27.8, 3.7), kSmallFont, Qt::AlignHCenter)
      << TextElement(ElementKind::Field, QStringLiteral("vanmeg"), QRectF(1.1, 25.4, 27.8, 3.7), kSmallFont,
                     Qt::AlignHCenter)
      << ShapeElement(ElementKind::Frame, QRectF(29.6, 20.1, 39.4, 9.8))
      << TextElement(ElementKind::Field, QStringLiteral("kartya"), QRectF(30.7, 21.2, 37.3, 3.7), kSmallFont,
                     Qt::AlignHCenter)
      << TextElement(ElementKind::Field, QStringLiteral("ugyfel_nev"), QRectF(30.7, 25.4, 37.3, 3.7),
                     kSmallFont, Qt::AlignHCenter)
      << FooterLeft(ElementKind::Label, VersionLabel(QStringLiteral("Ovix.Net")), 30.7)
      << FooterRight(ElementKind::Label, layout.name, 30.7);
    return layout;
}

ReportLayout ReceiptLayout(int order, const QString& moneyFormat)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrBlokk"));
    // The title is the layout name followed by the order number, passed through PadNumber with 7
    // places and '0'.
    layout.title = layout.name + PadNumber(order, 7, QLatin1Char('0'));
    layout.caption = QStringLiteral("Fogyasztási lista, rendelés %1").arg(order);
    layout.whenEmpty = WhenEmpty::PrintFrame;

    layout.pageHeader.height = 14.0;
    // The two frames overlap from 6.35 to 6.6 mm. The venue's name sits in the upper frame and the
    // caption in the lower.
    layout.pageHeader.elements << ShapeElement(ElementKind::Frame, QRectF(0, 0, 69.1, 6.6))
                               << ShapeElement(ElementKind::Frame, QRectF(0, 6.35, 69.1, 6.6))
                               << TextElement(ElementKind::Field, QStringLiteral("tulajdonos"),
                                              QRectF(1.1, 1.1, 66.9, 4.0),
                                              {QStringLiteral("Tahoma"), 9, true}, Qt::AlignHCenter)
                               << TextElement(ElementKind::Label, QStringLiteral("Fogyasztási lista"),
                                              QRectF(1.1, 7.4, 66.9, 4.5),
                                              {QStringLiteral("Arial"), 8, false, true}, Qt::AlignHCenter);

    // The lines are grouped on ugyfel, and each group's header shows rendelesazon.
    ReportGroup guest;
    guest.field = QStringLiteral("ugyfel");
    guest.header.height = 4.2;
    guest.header.elements << TextElement(ElementKind::Field, QStringLiteral("rendelesazon"),
                                         QRectF(1.1, 0, 66.9, 3.7), {QStringLiteral("Tahoma"), 8, true});
    layout.groups << guest;

    ReportElement product =
        TextElement(ElementKind::Field, QStringLiteral("termek_nev"), QRectF(1.1, 0, 50.0, 3.2), kSmallFont);
    // The product name may grow downward. The price stays on the first 3.2 mm line, and sorx goes
    // on the second.
    product.grows = true;
    // Two 3.2 mm lines plus 1 mm make the 7.4 mm row.
    layout.detail.height = 7.4;
    layout.detail.elements << product
                           << TextElement(ElementKind::Field, QStringLiteral("sorarstr"),
                                          QRectF(51.9, 0, 15.1, 3.2), kSmallFont, Qt::AlignRight)
                           << TextElement(ElementKind::Field, QStringLiteral("sorx"),
                                          QRectF(5.3, 3.2, 46.0, 3.2), kSmallFont);

    // The lines carry their fillér, so does their total.
    layout.summary.height = 18.8;
    // moneyFormat enters the engine expression through QuoteSql as a string literal. SUM adds up
    // the sorar column over the query's rows.
    layout.summary.elements
        << ShapeElement(ElementKind::Frame, QRectF(0, 1.1, 69.1, 5.6))
        << TextElement(
               ElementKind::Expression,
               QStringLiteral("'Összesen: ' + FORMATMONEY(%1,SUM(Qry.sorar))").arg(QuoteSql(moneyFormat)),
               QRectF(1.1, 2.1, 65.9, 3.7), kSmallFont, Qt::AlignRight)
        << FooterLeft(ElementKind::PrintDateTime, QString(), 10.6)
        << FooterRight(ElementKind::Label, layout.name, 10.6)
        << FooterLeft(ElementKind::Label, VersionLabel(QStringLiteral("Ovix")), 13.8)
        << FooterRight(ElementKind::Label, QString(HomePageUrl()).remove(QStringLiteral("https://")), 13.8);
    return layout;
}

ReportLayout SingleUseTicketLayout(int number)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrEgyszeri"));
    // The title is the layout name plus the given number, so tickets with different numbers get
    // different names.
    layout.title = layout.name + QString::number(number);
    layout.caption = QStringLiteral("Egyszeri belépőjegy");
    layout.whenEmpty = WhenEmpty::PrintBlankRow;
    // 39.4 mm holds the head, a 14 mm barcode frame from 20.1 to 34.1, and the footer at 34.9.
    layout.detail.height = 39.4;
    QList<ReportElement>& e = layout.detail.elements;
    AddTicketHead(e, QStringLiteral("termek_nev"), QStringLiteral("dat_kiadva"));
    ReportElement code = ShapeElement(ElementKind::Ean8, QRectF(24.3, 21.2, 43.7, 11.9));
    code.text = QStringLiteral("ean");
    e << ShapeElement(ElementKind::Frame, QRectF(0, 20.1, 69.1, 14.0)) << code
      << FooterLeft(ElementKind::Label, VersionLabel(QStringLiteral("Ovix.Net")), 34.9)
      << FooterRight(ElementKind::Label, layout.name, 34.9);
    return layout;
}
