/*
 * Builds the per-guest usage layout on a roll layout. The rows are grouped by ticket name, each
 * group closes with its own total, and the period's total closes the report. The occasion counts
 * and both totals use the quantity format handed in.
 */
#include "reports/usagebyguestreport.h"

#include "reports/listlayout.h"

ReportLayout UsageByGuestLayout(const ListHeading& heading, const QString& quantityFormat)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrUgyfelOssz"));
    SetListHeader(
        layout, QStringLiteral("Jegyek felhasználása"), heading,
        {{QStringLiteral("Vendég"), 1.1, 50.0}, {QStringLiteral("Alkalom"), 53.0, 15.0, Qt::AlignRight}});
    // The same SUM over alkalom feeds the footer of each ticket type and the grand total.
    const QString total = QStringLiteral("SUM(Qry.alkalom)");
    ReportGroup ticketType = ListGroup(QStringLiteral("jegy_nev"));
    AddListTotal(ticketType.footer, QStringLiteral("Jegy összesen"), total, 0.4, true, quantityFormat);
    // Grouping by jegy_nev works because UsageByGuestSql orders its rows by jegy_nev first, so
    // each type's rows come together.
    layout.groups << ticketType;

    layout.detail.height = 4.0;
    layout.detail.elements << ListField(QStringLiteral("ugyfel_nev"), QRectF(1.1, 0, 31.0, 3.3))
                           << ListField(QStringLiteral("kartya"), QRectF(33.0, 0, 20.0, 3.3))
                           << ListField(QStringLiteral("alkalom"), QRectF(53.0, 0, 15.0, 3.3), Qt::AlignRight,
                                        quantityFormat)
                           << ListRule(3.6);

    AddListTotal(layout.summary, QStringLiteral("Mindösszesen"), total, 0.2, false, quantityFormat);
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix"), 5.6);
    return layout;
}
