/*
 * Answers today's date from the system clock unless a test has fixed one.
 */
#include "core/clock.h"

namespace {
QDate& FixedToday()
{
    static QDate date;
    return date;
}
} // namespace

QDate Today()
{
    return FixedToday().isValid() ? FixedToday() : QDate::currentDate();
}

void SetTodayForTests(const QDate& date)
{
    FixedToday() = date;
}
