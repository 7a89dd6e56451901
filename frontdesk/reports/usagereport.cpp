/*
 * Builds the usage list layout on a roll layout. A three-column header is followed by a group per
 * day. Each detail row holds the ticket, the card, the recorded time and, beneath them, the
 * guest's name. The summary shows the row count and the common footer.
 */
#include "reports/usagereport.h"

#include "reports/listlayout.h"

ReportLayout UsageLayout(const ListHeading& heading)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrFelhasznal"));
    SetListHeader(layout, QStringLiteral("Jegyek felhasználása"), heading,
                  {{QStringLiteral("Jegy"), 1.1, 24.0},
                   {QStringLiteral("Kártya"), 26.0, 26.0},
                   {QStringLiteral("Dátum / Idő"), 52.0, 16.0}});
    layout.groups << ListGroup(QStringLiteral("datum"));

    // The guest's name takes the whole width below the card and the time.
    layout.detail.height = 7.4;
    // The name field starts at 26 and is 42 wide, so it ends at 68, the same right edge as the
    // time column (52 + 16).
    layout.detail.elements << ListField(QStringLiteral("jegy_nev"), QRectF(1.1, 0, 24.0, 3.3))
                           << ListField(QStringLiteral("kartya"), QRectF(26.0, 0, 26.0, 3.3))
                           << ListField(QStringLiteral("ugyfel_nev"), QRectF(26.0, 3.4, 42.0, 3.3))
                           << ListField(QStringLiteral("rogzitve"), QRectF(52.0, 0, 16.0, 3.3), Qt::AlignLeft,
                                        QStringLiteral("MM.dd hh:mm"))
                           << ListRule(7.0);

    // The count uses the report's COUNT with a fixed number mask, as this layout takes no quantity
    // format.
    AddListTotal(layout.summary, QString(),
                 QStringLiteral("'Összesen: '+ FORMATNUMERIC('### ### ##0',COUNT)"), 0.2, false);
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix"), 5.6);
    return layout;
}
