/*
 * Builds the usage summary layout on a roll layout. The counted uses of each ticket type are
 * grouped by day, each day closes with a total, and a grand total and the footer end the report.
 */
#include "reports/usagesummaryreport.h"

#include "reports/listlayout.h"

ReportLayout UsageSummaryLayout(const ListHeading& heading, const QString& quantityFormat)
{
    ReportLayout layout = RollLayout(QStringLiteral("qrFelhasznalOssz"));
    SetListHeader(
        layout, QStringLiteral("Jegyek felhasználása összesen"), heading,
        {{QStringLiteral("Jegy"), 1.1, 50.0}, {QStringLiteral("Mennyiség"), 53.0, 15.0, Qt::AlignRight}});
    // One FormattedSum of db in the quantity format feeds both the day footer and the grand total.
    const QString total = FormattedSum(quantityFormat, QStringLiteral("db"));
    // The day grouping matches UsageSummarySql, which orders its rows by datum first.
    ReportGroup day = ListGroup(QStringLiteral("datum"));
    AddListTotal(day.footer, QStringLiteral("Dátum összesen"), total, 0.4, true);
    layout.groups << day;

    layout.detail.height = 4.0;
    layout.detail.elements << ListField(QStringLiteral("jegy_nev"), QRectF(1.1, 0, 50.0, 3.3))
                           << ListField(QStringLiteral("db"), QRectF(53.0, 0, 15.0, 3.3), Qt::AlignRight,
                                        quantityFormat)
                           << ListRule(3.6);

    AddListTotal(layout.summary, QStringLiteral("Mindösszesen"), total, 0.2, false);
    AddListFooter(layout.summary, layout.name, QStringLiteral("Ovix"), 5.6);
    return layout;
}
