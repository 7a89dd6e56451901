#include "export/exportentrypoints.h"

#include "common/notyetavailable.h"

// ExportDataSet and ExportGridHtml live beside their windows.

void ShowDataExports(QWidget* owner)
{
    NotYetAvailable(owner);
}
