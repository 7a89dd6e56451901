/*
 * Builds the traffic log layout on a roll layout. A three-column header is followed by a group per
 * day. Each detail row has the item with the guest name beneath it, the recorded time and the
 * price. The summary ends with the price total and the common footer.
 */
#include "reports/trafficlogreport.h"

#include "reports/listlayout.h"

ReportLayout TrafficLogLayout(const ListHeading& heading, const QString& moneyFormat)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrMozgasNaplo"));
    SetListHeader(layout, QStringLiteral("Forgalom napló"), heading,
                  {{QStringLiteral("Tétel"), 1.1, 34.0},
                   {QStringLiteral("Dátum / Idő"), 36.0, 17.0},
                   {QStringLiteral("Ár"), 53.0, 15.0, Qt::AlignRight}});
    layout.groups << ListGroup(QStringLiteral("datum"));

    // The height of 7.4 holds two 3.3 lines, at 0 and at 3.4 (ending at 6.7), with the rule at 7.0
    // below them.
    layout.detail.height = 7.4;
    layout.detail.elements << ListField(QStringLiteral("tetel"), QRectF(1.1, 0, 34.0, 3.3))
                           << ListField(QStringLiteral("ugyfel_nev"), QRectF(1.1, 3.4, 34.0, 3.3))
                           << ListField(QStringLiteral("rogzitve"), QRectF(36.0, 0, 17.0, 3.3), Qt::AlignLeft,
                                        QStringLiteral("MM.dd hh:mm"))
                           << MoneyField(QStringLiteral("ar"), QRectF(53.0, 0, 15.0, 3.3), moneyFormat)
                           << ListRule(7.0);

    // The total is a report expression: the fixed label text joined to MoneySum of ar in the given
    // money format.
    AddListTotal(layout.summary, QString(),
                 QStringLiteral("'Összesen: ' + ") + MoneySum(moneyFormat, QStringLiteral("ar")), 0.2, false);
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix"), 5.6);
    return layout;
}
