#pragma once

#include <QDate>
#include <QString>

// What a list report names under its title: the venue and, for a report of
// a period, the period.
struct ListHeading
{
    QString venue;
    QString period;
};

// A period as the reports print it: "2024.03.01 - 2024.03.31".
QString PeriodText(const QDate& first, const QDate& last);
