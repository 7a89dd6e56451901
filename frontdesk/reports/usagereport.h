#pragma once

#include "report/reportlayout.h"
#include "reports/listheading.h"

// "Jegyek felhasználása": each use of a pass, grouped by day, and their count.
ReportLayout UsageLayout(const ListHeading& heading);
