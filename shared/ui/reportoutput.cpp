#include "ui/reportoutput.h"

#include "core/errors.h"
#include "report/renderreport.h"
#include "ui/execdialog.h"
#include "ui/messageboxes.h"
#include "ui/printqueue.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

QStringList InstalledPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool IsPrinterInstalled(const QString& name)
{
    return !name.isEmpty() && InstalledPrinterNames().contains(name);
}

void PrintReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName)
{
    PrintOnQueue(printerName, [&] {
        QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
        printer.setDocName(layout.jobName());
        printer.setFullPage(true);
        RenderReport(layout, rows, printer);
        return printer.printerState() != QPrinter::Error;
    });
}

void PreviewReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName,
                   QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    if (IsPrinterInstalled(printerName))
        printer.setPrinterName(printerName);
    printer.setDocName(layout.jobName());
    printer.setFullPage(true);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(layout.jobName());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&layout, &rows, &preview](QPrinter* target) {
                         // Painted inside Qt's event handling: no exception may leave.
                         try {
                             RenderReport(layout, rows, *target);
                         } catch (const OvixError& e) {
                             ErrorBox(e.message(), &preview);
                         }
                     });
    ExecDialog(&preview);
}
