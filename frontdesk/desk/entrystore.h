#pragma once

#include "core/connection.h"
#include "core/errors.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>

// The statements of entry by card.

// Today's 20 newest entries by pass or one-time ticket, newest first.
QStringList TodaysEntriesSql();

struct TicketSlotType
{
    int key = 0;
    QString name;
    bool hasUnits = false;
};

// The first five ticket types that are not deleted, by name.
QList<TicketSlotType> SlotTicketTypes(QSqlDatabase db = MainConnection());
// How many ticket types are not deleted.
int TicketTypeCount(QSqlDatabase db = MainConnection());

struct CardOwner
{
    int guest = 0; // 0: nobody's card
    QString note;
    // A pass of the asked ticket type with occasions left that has not
    // expired.
    bool hasUsablePass = false;
};

struct PassEntry
{
    int movement = 0;
    // Every movement dated today, the new entry included.
    int todaysMovements = 0;
};

enum class OneTimeResult { Invalid, Admitted };

// What one scan of a card did.
struct CardScan
{
    CardOwner owner;
    // Made when the owner holds a usable pass.
    PassEntry entry;
    // For nobody's card: the code tried as a one-time ticket.
    OneTimeResult oneTime = OneTimeResult::Invalid;
    // Today's entries after the scan, read as TodaysEntriesSql() reads them
    // (inactive when the server sent none).
    QSqlQuery todaysEntries;
};

// A scan in one round trip, for a desk far from the server, as one booking
// unit (core/booking.h): the guest whose card is exactly this text (deleted
// guests included), the note and whether a usable pass of the ticket type
// exists; with that pass the units are taken off and the entry recorded;
// nobody's card is tried as an unused one-time ticket, which is then marked
// used and its entry recorded (one another desk took a moment earlier counts
// as used). A card of blanks is nobody's and no ticket. Today's entries come
// with the answer. `ownerFound` runs as soon as the owner is read, before a
// refusal of the entry is thrown (SqlError), so the page shows the guest
// first either way.
CardScan ScanCard(int ticketType, const QString& card, const QString& user, int units,
                  const std::function<void(const CardOwner&)>& ownerFound,
                  QSqlDatabase db = MainConnection());

// The booking key of a scan that the desk admits from its journal instead,
// to book it later: the key of this scan's try whose outcome stayed unknown,
// so that it is booked once, or a new one.
QString ScanKeyForLater(int ticketType, const QString& card, const QString& user, int units);

// Whether a failed scan means that no server answers (the desk then admits
// from its journal): the server refused or dropped the connection and no
// other node took it.
bool ServerOutOfReach(const SqlError& error);

// The keep-alive round of the idle desk: one query whose answer is not needed.
void KeepConnectionAlive(QSqlDatabase db = MainConnection());
