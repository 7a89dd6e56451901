#include "desk/deskdocuments.h"

#include "admission/admissionwindows.h"
#include "common/runstate.h"
#include "core/dataset.h"
#include "desk/documentlayouts.h"
#include "desk/documentstore.h"
#include "report/reportrows.h"
#include "ui/reportoutput.h"

#include <QApplication>
#include <QRandomGenerator>
#include <exception>
#include <functional>

namespace {

// Straight to the configured printer, without a dialog; a printer that is
// not installed (renamed, removed) shows the document in the preview.
void PrintDocument(const ReportLayout& layout, const QStringList& sql, QSqlDatabase db = MainConnection())
{
    DataSet data(db);
    data.setSql(sql);
    data.open();
    const DataSetRows rows(data);
    const QString printer = Beall().PrinterName;
    if (IsPrinterInstalled(printer))
        PrintReport(layout, rows, printer);
    else
        PreviewReport(layout, rows, printer, QApplication::activeWindow());
}

// A fresh number for each one-time ticket, never the previous one, so that
// tickets printed one after another never share a name (a generator seeded
// from the clock for each ticket repeats within the clock's tick).
int NextTicketNumber()
{
    static int previous = -1;
    int number = previous;
    while (number == previous)
        number = int(QRandomGenerator::global()->bounded(2147483647));
    previous = number;
    return number;
}

void PrintRequested(const DeskDocumentRequest& request)
{
    if (!Beall().Nyomblokk)
        return;
    switch (request.kind) {
    case DeskDocumentKind::EntryTicket:
        PrintDocument(EntryTicketLayout(), EntryTicketSql(request.key));
        break;
    case DeskDocumentKind::OfflineEntryTicket:
        PrintDocument(EntryTicketLayout(), OfflineEntryTicketSql(request.key),
                      QSqlDatabase::database(DeskJournalConnection(), false));
        break;
    case DeskDocumentKind::Receipt:
        PrintDocument(ReceiptLayout(request.key, Beall().FormatFt), ReceiptSql(request.key));
        break;
    case DeskDocumentKind::SingleUseTicket:
        PrintDocument(SingleUseTicketLayout(NextTicketNumber()), SingleUseTicketSql(request.key));
        break;
    }
}

} // namespace

Seam<void(const DeskDocumentRequest&)>& DeskDocumentSeam()
{
    static Seam<void(const DeskDocumentRequest&)> seam(PrintRequested);
    return seam;
}

void PrintEntryTicket(int movement)
{
    DeskDocumentSeam()({DeskDocumentKind::EntryTicket, movement});
}

void PrintOfflineEntryTicket(int admission)
{
    DeskDocumentSeam()({DeskDocumentKind::OfflineEntryTicket, admission});
}

void PrintReceipt(int order)
{
    DeskDocumentSeam()({DeskDocumentKind::Receipt, order});
}

void PrintSingleUseTicket(int ticket)
{
    DeskDocumentSeam()({DeskDocumentKind::SingleUseTicket, ticket});
}

void PrintSaleDocuments(int order, const QList<int>& tickets)
{
    std::exception_ptr failure;
    const auto print = [&failure](const std::function<void()>& document) {
        try {
            document();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    print([order] { PrintReceipt(order); });
    for (const int ticket : tickets)
        print([ticket] { PrintSingleUseTicket(ticket); });
    if (failure)
        std::rethrow_exception(failure);
}
