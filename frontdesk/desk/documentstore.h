#pragma once

#include <QStringList>

// The queries of the desk documents, each bound to the key it prints.

// The entry ticket of a movement, with the venue's name.
QStringList EntryTicketSql(int movement);
// The lines of an order, in line order.
QStringList ReceiptSql(int order);
// A one-time ticket, with the venue's name.
QStringList SingleUseTicketSql(int ticket);
