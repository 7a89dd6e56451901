#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>

// The one connection of the maintenance tool; the scripts it runs may switch
// it to another database with a USE line.
QString UpdConnectionName();
QSqlDatabase UpdConnection();

// Opens the connection with the desk's options and returns the server
// information the client reports. Throws SqlError when it fails.
QString ConnectUpd(const ConnectionParams& params);
void DisconnectUpd();

// The server's own database "mysql" (any letter case) is never worked on.
bool IsSystemDatabase(const QString& databaseBox);
QString SystemDatabaseRefusal();

// The version of this release, written into new and upgraded databases.
QString ReleaseVersion();
