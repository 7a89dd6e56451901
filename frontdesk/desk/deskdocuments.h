#pragma once

#include "ui/seam.h"

#include <QList>
#include <QString>

// The documents the desk prints on the receipt roll. Each prints only when
// the settings row asks for receipts.

// The entry ticket of one pass entry (a movement).
void PrintEntryTicket(int movement);
// The entry ticket of an admission made from the desk's journal while no
// server answered (its number in the journal).
void PrintOfflineEntryTicket(int admission);
// The receipt of a paid order.
void PrintReceipt(int order);
// A one-time ticket with its EAN-8 code.
void PrintSingleUseTicket(int ticket);
// The receipt of a paid order, then its one-time tickets. A document that
// fails to print keeps none of the others from the printer: the first
// failure is thrown once every document was tried.
void PrintSaleDocuments(int order, const QList<int>& tickets);

enum class DeskDocumentKind { EntryTicket, OfflineEntryTicket, Receipt, SingleUseTicket };

struct DeskDocumentRequest
{
    DeskDocumentKind kind = DeskDocumentKind::EntryTicket;
    int key = 0;
};

Seam<void(const DeskDocumentRequest&)>& DeskDocumentSeam();

// For tests: records what the desk asked to print.
class RecordedDeskDocuments : public ScriptedSeam<DeskDocumentRequest, void>
{
public:
    RecordedDeskDocuments() : ScriptedSeam(DeskDocumentSeam()) {}
};
