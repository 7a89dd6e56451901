#pragma once

#include "core/connection.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

// The guest whose card is exactly this text, deleted guests included, and
// whether they hold a usable pass of the ticket type. A card of blanks is
// nobody's, even when a guest was saved without a card.
CardOwner FindCardOwner(const QString& card, int ticketType, QSqlDatabase db = MainConnection());

struct PassEntry
{
    int movement = 0;
    // Every movement dated today, the new entry included.
    int todaysMovements = 0;
};

// Takes the units off the guest's pass and records the entry.
PassEntry AdmitByPass(int ticketType, const QString& card, const QString& user, int units,
                      QSqlDatabase db = MainConnection());

enum class OneTimeResult { Invalid, Admitted };

// Marks the unused one-time ticket with this code used and records its
// entry. A ticket another desk took a moment earlier counts as used; a code
// of blanks is no ticket.
OneTimeResult AdmitOneTimeTicket(const QString& code, const QString& user,
                                 QSqlDatabase db = MainConnection());

// The keep-alive round of the idle desk: one query whose answer is not needed.
void KeepConnectionAlive(QSqlDatabase db = MainConnection());
