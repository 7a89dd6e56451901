#pragma once

#include "report/reportlayout.h"
#include "reports/listheading.h"

// "Jegyek részletes lista": the passes grouped by guest, the occasions left
// in the given quantity format and their total.
ReportLayout PassListLayout(const ListHeading& heading, const QString& quantityFormat);
