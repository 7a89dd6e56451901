#include "reports/listlayout.h"

#include "startup/programinfo.h"

namespace {

const ReportFont kFooterFont{QStringLiteral("Courier New"), 5};
const double kLineHeight = 2.6;

} // namespace

ReportLayout RollListLayout(const QString& name)
{
    ReportLayout layout;
    layout.name = name;
    layout.pageSize = QSizeF(75.0, 1000.0);
    layout.margins = QMarginsF(2.0, 2.0, 2.0, 2.0);
    layout.roll = true;
    layout.whenEmpty = WhenEmpty::PrintFrame;
    return layout;
}

ReportFont ListTitleFont()
{
    return {QStringLiteral("Arial"), 12, true};
}

ReportFont ListDataFont()
{
    return {QStringLiteral("Tahoma"), 7};
}

ReportFont ListCaptionFont()
{
    return {QStringLiteral("Tahoma"), 6, false, true};
}

void AddListFooter(ReportBand& band, const QString& reportName, const QString& program, double top)
{
    const QRectF left(0, top, 45.0, kLineHeight);
    const QRectF right(23.0, top, 45.0, kLineHeight);
    const QPointF nextLine(0, kLineHeight + 0.6);
    band.elements << TextElement(ElementKind::PrintDateTime, QString(), left, kFooterFont)
                  << TextElement(ElementKind::Label, reportName, right, kFooterFont, Qt::AlignRight)
                  << TextElement(ElementKind::Label, program + QStringLiteral(" V") + ProgramVersion(),
                                 left.translated(nextLine), kFooterFont)
                  << TextElement(ElementKind::Label,
                                 QString(HomePageUrl()).remove(QStringLiteral("https://")),
                                 right.translated(nextLine), kFooterFont, Qt::AlignRight);
    band.height = qMax(band.height, top + 2 * kLineHeight + 1.2);
}
