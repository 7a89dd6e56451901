#pragma once

#include "report/reportlayout.h"
#include "reports/listheading.h"

// "Jegyek felhasználása" per ticket type and guest: the occasions each guest
// used, a total per ticket type and one for the period, in the given
// quantity format.
ReportLayout UsageByGuestLayout(const ListHeading& heading, const QString& quantityFormat);
