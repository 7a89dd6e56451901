#pragma once

#include "report/reportlayout.h"

#include <QDateTime>

class QPagedPaintDevice;
class ReportRows;

// Lays the report out over the rows and paints it on the device (a PDF
// writer, a printer, a preview's printer), which gets the report's page size
// and orientation with no margins of its own: the layout's margins are kept
// here. Returns the number of pages (0 when an empty report prints nothing).
// Throws OvixError for an expression that cannot be read.
int RenderReport(const ReportLayout& layout, const ReportRows& rows, QPagedPaintDevice& device,
                 const QDateTime& printedAt = QDateTime::currentDateTime());
