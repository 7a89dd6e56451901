#pragma once

#include "report/reportlayout.h"
#include "reports/listheading.h"

// "Jegyek felhasználása összesen": the uses per day and ticket type, a total
// for each day and one for the period, in the given quantity format.
ReportLayout UsageSummaryLayout(const ListHeading& heading, const QString& quantityFormat);
