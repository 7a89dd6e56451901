#pragma once

#include "report/reportlayout.h"
#include "reports/listheading.h"

// The frame shared by the list reports printed on the 75 mm roll.

// The width the frames and rules of a list report take on the roll.
constexpr double kListWidth = 69.1;

// Fonts of the list reports.
ReportFont ListTitleFont();
ReportFont ListDataFont();
ReportFont ListBoldFont();
ReportFont ListCaptionFont();

// A column caption of the page header, from the roll's left edge in mm.
struct ListColumn
{
    QString caption;
    double left = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The page header: the framed title, the venue at the left and the period
// at the right under it, and the framed column captions. The title names
// the document in the preview too.
void SetListHeader(ReportLayout& layout, const QString& title, const ListHeading& heading,
                   const QList<ListColumn>& columns);

// A group on the field: in bold the shown field (the group's own when none is
// given), the second field on the line below when one is given, and a rule
// under them.
ReportGroup ListGroup(const QString& field, const QString& shownField = QString(),
                      const QString& secondField = QString());

// A data text of one line at the given place; numbers and dates in the format.
ReportElement ListField(const QString& field, const QRectF& box, Qt::Alignment alignment = Qt::AlignLeft,
                        const QString& format = QString());

// The rule under a detail line at `top`.
ReportElement ListRule(double top);

// A line of a total at `top`: the label at the left and the expression at
// the right (its result in the format when one is given), framed or not.
void AddListTotal(ReportBand& band, const QString& label, const QString& expression, double top, bool framed,
                  const QString& format = QString());

// "FORMATNUMERIC(<format>,SUM(Qry.<field>))" with the format quoted.
QString FormattedSum(const QString& format, const QString& field);
// The same of money: "FORMATMONEY(...)", fillér kept when the lines have them.
QString MoneySum(const QString& format, const QString& field);

// A money field: the amount in the format, with its fillér when it has them.
ReportElement MoneyField(const QString& field, const QRectF& box, const QString& format);

// The closing lines of a list report from `top` down: print date and time,
// the report's name, the program's version label and the footer text.
void AddListFooter(ReportBand& band, const QString& reportName, const QString& program, double top);
