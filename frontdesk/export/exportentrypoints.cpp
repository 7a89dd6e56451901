#include "export/exportentrypoints.h"

#include "common/notyetavailable.h"

// Until its window is built, each command says so.

void ExportDataSet(QWidget* owner, DataSet&, const QString&)
{
    NotYetAvailable(owner);
}

void ExportGridHtml(QWidget* owner, DataGrid*, const QString&, const QString&)
{
    NotYetAvailable(owner);
}

void ShowDataExports(QWidget* owner)
{
    NotYetAvailable(owner);
}
