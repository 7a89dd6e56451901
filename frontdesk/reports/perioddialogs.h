#pragma once

#include <QDate>

// The preset buttons of the period dialog (the dialogs themselves are in
// reports/reportswindows.h).
enum class PeriodPreset { Today, ThisWeek, ThisMonth, LastMonth, ThisYear };

struct Period
{
    QDate first;
    QDate last;
};

// The dates a preset button of the period dialog fills in; weeks run
// Monday to Sunday.
Period PresetPeriod(PeriodPreset preset, const QDate& today);
