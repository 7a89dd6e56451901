#pragma once

#include "core/connection.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The statements of the pass operations of the guest page.

// The first seven digits of the generated cards run from this number up to
// the end, excluded (504 cards, 32122015 ... 32127041).
constexpr int FirstGeneratedCard = 3212201;
constexpr int EndOfGeneratedCards = 3212705;

// A sale at the desk, one booking unit (core/booking.h): the sale's order and
// movement, the pass of the product's ticket type and the cash entry, all or
// nothing. Returns the sale's order, for the receipt.
int SellPass(int product, int guest, const QString& user, QSqlDatabase db = MainConnection());
// Told how many guests got one so far, of how many.
using GivingProgress = std::function<void(int done, int all)>;
// Gives every guest of the guest view but the cash-sale guest one of the
// product (a pass of its ticket type, with a sale's order and movement and
// no cash entry), all of them or none, as one booking unit in a transaction
// of its own, a part of the guests at a time with `progress` between the
// parts. Returns how many guests got one.
int GivePassToAll(int product, const QString& user, const GivingProgress& progress = {},
                  QSqlDatabase db = MainConnection());
// The changes of a pass below also write its guest's total, so they can
// deadlock with a sale of the same guest: each is one statement, run again
// whole when the server rolls it back.
// Every guest's passes of the ticket type, expired or not.
void DeletePassesOfType(int ticketType, QSqlDatabase db = MainConnection());
// The pass's expiry; the server's today when the pass has none.
QDate PassExpiryOrToday(int pass, QSqlDatabase db = MainConnection());
void SetPassExpiry(int pass, const QDate& expiry, QSqlDatabase db = MainConnection());
// Removes the pass for good.
void DeletePassRow(int pass, QSqlDatabase db = MainConnection());
// A new guest for every generated card, in increasing order, each with every
// other column at its default. A failing card stops the run; the cards before
// it stay, and the error says how many they are.
void InsertGeneratedCards(QSqlDatabase db = MainConnection());
