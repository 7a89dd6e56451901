#pragma once

#include "report/reportlayout.h"

// The frame shared by the list reports printed on the 75 mm roll.

// An empty roll report of that name that prints even without rows.
ReportLayout RollListLayout(const QString& name);

// Fonts of the list reports.
ReportFont ListTitleFont();
ReportFont ListDataFont();
ReportFont ListCaptionFont();

// The closing lines of a list report from `top` down: print date and time,
// the report's name, the program's version label and the footer text.
void AddListFooter(ReportBand& band, const QString& reportName, const QString& program, double top);
