#pragma once

#include <QString>

class DataSet;
class QWidget;
class ReportRows;
struct ReportLayout;

// Where a report goes, as the print target dialog answers.
enum PrintTargetCode { kTargetCancelled = -1, kTargetPreview = 0, kTargetPrint = 1, kTargetExport = 2 };

// The print target dialog "Nyomtatás típusa": preview, print or spreadsheet
// export, or -1 when cancelled. Without a printer choice; with the installed
// printers by index (-1 proposes the first); or by name (editable, empty
// proposes the first). On OK the printer handed in holds the choice; on
// cancel it stays.
int AskPrintTarget(QWidget* owner);
int AskPrintTarget(QWidget* owner, int& printerIndex);
int AskPrintTarget(QWidget* owner, QString& printerName);

enum class PrinterChoice { None, ByIndex, ByName };

// The output of every list report: the preview when the configured printer
// is not installed; printing at once on it when no preview is asked for;
// otherwise the print target dialog in the given form decides (export hands
// the report's rows to the export window).
void OutputListReport(QWidget* owner, const ReportLayout& layout, DataSet& data, PrinterChoice choice);

// Carries out the print target dialog's answer `code` on `printer`.
void OutputReport(QWidget* owner, int code, const ReportLayout& layout, DataSet& data,
                  const QString& printer);

// The output of the card prints: the print target dialog is always asked,
// starting from the configured printer, with a printer by name.
void OutputAskedReport(QWidget* owner, const ReportLayout& layout, DataSet& data);
