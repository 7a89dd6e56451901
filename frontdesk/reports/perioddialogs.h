#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The period dialog "Időszak megadása": true on OK with both dates handed
// back; otherwise the dates stay. An empty title keeps the default.
bool AskPeriod(QWidget* owner, QDate& first, QDate& last, const QString& title = QString());
// The date dialog "Dátum megadása": true on OK with the picked date.
bool AskDate(QWidget* owner, QDate& date, const QString& title = QString());

enum class PeriodPreset { Today, ThisWeek, ThisMonth, LastMonth, ThisYear };

struct Period
{
    QDate first;
    QDate last;
};

// The dates a preset button of the period dialog fills in; weeks run
// Monday to Sunday.
Period PresetPeriod(PeriodPreset preset, const QDate& today);
