#pragma once

#include "report/reportlayout.h"
#include "reports/listheading.h"

// The till history "Kasszatörténet" over the rows of sp_nyomkassza: the
// period and the venue under the title, money in the given display format
// with the fillér the amounts carry.
ReportLayout CashReportLayout(const ListHeading& heading, const QString& moneyFormat);
