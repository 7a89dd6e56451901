/*
 * Builds the detailed pass list for the roll. Rows are grouped by guest, and each group is headed
 * by the card with the guest's name below. Each pass gives its name, expiry and remaining count
 * under matching column captions. The summary holds the overall count total and the shared footer.
 */
#include "reports/passlistreport.h"

#include "reports/listlayout.h"

ReportLayout PassListLayout(const ListHeading& heading, const QString& quantityFormat)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrJegyReszletes"));
    SetListHeader(layout, QStringLiteral("Jegyek részletes lista"), heading,
                  {{QStringLiteral("Jegy"), 1.1, 36.0},
                   {QStringLiteral("Lejárat"), 38.0, 15.0},
                   {QStringLiteral("Alkalom"), 53.0, 15.0, Qt::AlignRight}});
    layout.groups << ListGroup(QStringLiteral("ugyfel"), QStringLiteral("kartya"),
                               QStringLiteral("ugyfel_nev"));

    layout.detail.height = 4.0;
    layout.detail.elements << ListField(QStringLiteral("jegy_nev"), QRectF(1.1, 0, 36.0, 3.3))
                           << ListField(QStringLiteral("lejarat"), QRectF(38.0, 0, 15.0, 3.3))
                           << ListField(QStringLiteral("db"), QRectF(53.0, 0, 15.0, 3.3), Qt::AlignRight,
                                        quantityFormat)
                           << ListRule(3.6);

    AddListTotal(layout.summary, QStringLiteral("Mindösszesen"),
                 QStringLiteral("'Összesen: ' + ") + FormattedSum(quantityFormat, QStringLiteral("db")), 0.2,
                 false);
    // The footer starts at 5.6 mm, where the unframed total at 0.2 mm ends its reserved space,
    // making the summary at least 12.0 mm tall.
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix"), 5.6);
    return layout;
}
