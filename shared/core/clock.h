#pragma once

#include <QDate>

// The client's "today" (period presets, file names). The database's own
// CURDATE() stays the date of every stored row.
QDate Today();

// For tests: a fixed date; an invalid date goes back to the real clock.
void SetTodayForTests(const QDate& date);
