#pragma once

#include "report/reportlayout.h"
#include "reports/listheading.h"

// The traffic log print "Forgalom napló": the movements grouped by day, the
// prices in the given display format and their total.
ReportLayout TrafficLogLayout(const ListHeading& heading, const QString& moneyFormat);
