#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The statements of entry by card, on the main connection.

// Today's 20 newest entries by pass or one-time ticket, newest first.
QStringList TodaysEntriesSql();

struct TicketSlotType
{
    int key = 0;
    QString name;
    bool hasUnits = false;
};

// The first five ticket types that are not deleted, by name.
QList<TicketSlotType> SlotTicketTypes();
// How many ticket types are not deleted.
int TicketTypeCount();

struct CardOwner
{
    int guest = 0; // 0: nobody's card
    QString note;
};

// The guest whose card is exactly this text, deleted guests included.
CardOwner FindCardOwner(const QString& card);
// Whether the guest holds a pass of the ticket type with occasions left that
// has not expired.
bool HasUsablePass(int guest, int ticketType);
// Takes the units off the guest's pass and records the entry; the new
// movement's key.
int AdmitByPass(int ticketType, const QString& card, const QString& user, int units);
int TodaysMovementCount();

enum class OneTimeResult { Invalid, Admitted };

// Marks the unused one-time ticket with this code used and records its
// entry. A ticket another desk took a moment earlier counts as used.
OneTimeResult AdmitOneTimeTicket(const QString& code, const QString& user);
