#pragma once

#include "common/runstate.h"
#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>

// The steps of the front desk's start that need no window.

// Opens the main connection from beall.ConStr (fields: database, host, port,
// user, password, display name) with the TLS settings beall.ConTls, and sets
// AdatbazisNev and the application title. Throws OvixError for a port that is not a whole number and SqlError
// when the server refuses.
void OpenMainConnection(TBeall& beall);

// Empty when the database carries exactly this program's version, else the
// message to show. A plain text comparison: newer is refused like older.
QString VersionMismatchMessage(const QString& databaseVersion);
QString ReadDatabaseVersion(QSqlDatabase db = MainConnection());

// Reads the first row of beallit into the run record.
void LoadBeallitValues(TBeall& beall);

// Without a login the desk runs as "rendszergazda" with every right but
// csakelad.
void GrantNoLoginRights(TBeall& beall);
