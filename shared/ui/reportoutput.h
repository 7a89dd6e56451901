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
// report's title. A job carries one paper size, so each piece of a roll is
// a job of its own ("title (2/3)" when there are several). Throws OvixError
// when the printer refuses a job.
void PrintReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName);

// The modal preview window "PrintPreview", titled with the document's name,
// a roll shown at the page's width; the operator may print from it on an
// installed printer. Shown through ExecDialog, so tests answer it.
void PreviewReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName,
                   QWidget* owner = nullptr);
