#include "desk/deskdocuments.h"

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
