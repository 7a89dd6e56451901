#pragma once

#include "admission/admissionwindows.h"

#include <QSqlDatabase>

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

// The units of a pass one desk of `desks` may take without the server.
int DeskShare(int units, int desks);

// Decides on the request by the journal and, when it admits, writes the
// admission (and a one-time ticket's use) in one journal transaction.
OfflineAdmission AdmitOffline(QSqlDatabase journal, const OfflineRequest& request);
