#pragma once

#include "report/reportlayout.h"

// "Jegyek részletes lista": the passes grouped by guest, the occasions left
// in the given quantity format and their total.
ReportLayout PassListLayout(const QString& quantityFormat);
