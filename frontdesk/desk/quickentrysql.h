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
    // A pass of the asked ticket type with occasions left that has not
    // expired.
    bool hasUsablePass = false;
};

// The guest whose card is exactly this text, deleted guests included, and
// whether they hold a usable pass of the ticket type (0 asks for none).
CardOwner FindCardOwner(const QString& card, int ticketType = 0);

struct PassEntry
{
    int movement = 0;
    // Every movement dated today, the new entry included.
    int todaysMovements = 0;
};

// Takes the units off the guest's pass and records the entry.
PassEntry AdmitByPass(int ticketType, const QString& card, const QString& user, int units);

enum class OneTimeResult { Invalid, Admitted };

// Marks the unused one-time ticket with this code used and records its
// entry. A ticket another desk took a moment earlier counts as used.
OneTimeResult AdmitOneTimeTicket(const QString& code, const QString& user);
