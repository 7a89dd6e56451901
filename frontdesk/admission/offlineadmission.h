#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Admission from the journal while no server answers. The rules keep every
// pass from being used more than it allows, whatever the other desks do
// meanwhile:
// - a pass valid by date (weekly, monthly, yearly) admits as on the server;
// - a pass with counted units admits only within this desk's share of the
//   units it had at the last refresh (DeskShare), less what this desk has
//   admitted on it without the server since, so that the desks of a venue
//   together never take more than it holds;
// - a one-time ticket admits only at a venue with a single desk, where no
//   other desk can take it at the same moment;
// - every admission is written to the journal with its booking key before
//   the caller lets the guest in.

struct OfflineRequest
{
    int ticketType = 0;
    QString card; // normalised
    QString user;
    int units = 1;
    // The booking key the server books it with afterwards (the key of a try
    // whose outcome the server left unknown, so it is booked once).
    QString key;
    QDateTime at;
};

enum class OfflineOutcome {
    PassEntry,          // admitted by pass
    OneTimeEntry,       // admitted by one-time ticket
    NoPass,             // the guest has no pass of the type valid today
    BeyondShare,        // units left on the pass, but not within this desk's share
    OneTimeNeedsServer, // a one-time ticket at a venue with several desks
    Invalid,            // nobody's card and no unused ticket
};

struct OfflineAdmission
{
    OfflineOutcome outcome = OfflineOutcome::Invalid;
    int guest = 0;
    QString guestName;
    QString note;
    // The admission's number in the journal (0 when refused).
    int sequence = 0;
};

// The units of a pass one desk of `desks` may take without the server.
int DeskShare(int units, int desks);

// Decides on the request by the journal and, when it admits, writes the
// admission (and a one-time ticket's use) in one journal transaction.
OfflineAdmission AdmitOffline(QSqlDatabase journal, const OfflineRequest& request);

// What the card box shows for a refusal.
QString OfflineRefusalText(OfflineOutcome outcome);
