#pragma once

#include "report/reportlayout.h"

// "Jegyek felhasználása": each use of a pass, grouped by day, and their count.
ReportLayout UsageLayout();
