#pragma once

#include <QSqlDatabase>
#include <QString>

struct ConnectionParams
{
    QString database;
    QString host;
    int port = 3306;
    QString user;
    QString password;
};

// Adds (or reuses) the Qt connection `name` and opens it with the desk's
// options: compression, 30-second connect time-out, automatic reconnect, and
// the Hungarian collation for literals, applied after the connect.
// Throws SqlError with the server's message when the connection fails.
QSqlDatabase OpenConnection(const ConnectionParams& params, const QString& name);

// Sets the session as the driver needs it: UTF-8 on the wire, the
// Hungarian collation for literals. Throws SqlError.
void ApplySessionSetup(const QSqlDatabase& db);

// The client library's automatic reconnect restores only its own character
// set (SET NAMES resets the collation), so the SQL helpers call this after
// each statement: when the server thread changed, the session setup is
// applied again. Cheap otherwise (no round trip).
void RestoreSessionAfterReconnect(const QSqlDatabase& db);

// Closes and removes the Qt connection `name` (no-op when absent).
void CloseConnection(const QString& name);

// The one connection of the running program that the SQL helpers use when
// no connection is passed in.
QString MainConnectionName();
QSqlDatabase MainConnection();
