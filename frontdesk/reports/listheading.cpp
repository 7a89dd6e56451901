/*
 * Formats a report period as two yyyy.MM.dd dates joined by a dash.
 */
#include "reports/listheading.h"

QString PeriodText(const QDate& first, const QDate& last)
{
    const QString day = QStringLiteral("yyyy.MM.dd");
    return first.toString(day) + QStringLiteral(" - ") + last.toString(day);
}
