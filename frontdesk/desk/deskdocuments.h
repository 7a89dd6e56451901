#pragma once

#include "ui/seam.h"

#include <QString>

// The documents the desk prints on the receipt roll. Each prints only when
// the settings row asks for receipts.

// The entry ticket of one pass entry (a movement).
void PrintEntryTicket(int movement);
// The receipt of a paid order.
void PrintReceipt(int order);
// A one-time ticket with its EAN-8 code.
void PrintSingleUseTicket(int ticket);

enum class DeskDocumentKind { EntryTicket, Receipt, SingleUseTicket };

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
