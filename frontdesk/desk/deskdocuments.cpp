#include "desk/deskdocuments.h"

#include <exception>
#include <functional>

Seam<void(const DeskDocumentRequest&)>& DeskDocumentSeam()
{
    // The printing work fills the real documents in.
    static Seam<void(const DeskDocumentRequest&)> seam([](const DeskDocumentRequest&) {});
    return seam;
}

void PrintEntryTicket(int movement)
{
    DeskDocumentSeam()({DeskDocumentKind::EntryTicket, movement});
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
