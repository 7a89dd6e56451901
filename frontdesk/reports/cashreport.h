#pragma once

#include "report/reportlayout.h"

#include <QDate>

// The till history "Kasszatörténet" of a period over the rows of
// sp_nyomkassza; money in the given display format.
ReportLayout CashReportLayout(const QDate& first, const QDate& last, const QString& moneyFormat);
