#pragma once

#include "report/reportlayout.h"

// The traffic log print "Forgalom napló": the movements grouped by day, the
// prices in the given display format and their total.
ReportLayout TrafficLogLayout(const QString& moneyFormat);
