#include "exportentrypoints.h"

// Entry points of the export windows; they are not built yet, so for now
// each one does nothing.

void ExportDataSet(QWidget*, DataSet&, const QString&) {}

void ExportGridHtml(QWidget*, DataGrid*, const QString&, const QString&) {}

void ShowDataExports(QWidget*) {}
