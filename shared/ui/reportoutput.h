#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class ReportRows;
struct ReportLayout;

// Output of a rendered report: the installed printers, printing on one of
// them, and the preview window.

QStringList InstalledPrinterNames();
// False for an empty name.
bool IsPrinterInstalled(const QString& name);

// Prints the report on an installed printer, the job named after the
// report's title. Throws OvixError when the printer refuses the job.
void PrintReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName);

// The modal preview window "PrintPreview", from which the operator may
// print; shown through ExecDialog, so tests answer it.
void PreviewReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName,
                   QWidget* owner = nullptr);
