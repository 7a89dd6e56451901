#pragma once

#include "core/tlssettings.h"

#include <QSqlDatabase>
#include <QString>

struct ConnectionParams
{
    QString database;
    QString host;
    int port = 3306;
    QString user;
    QString password;
    TlsSettings tls;
    // How long the connect (and the TLS check before it) waits for the server.
    int connectSeconds = 30;
};

// How long a statement of the front desk waits for rows or a table that
// another session holds before the server gives up on it (1205), instead of
// the server's 50 seconds: the desk runs on one thread, and a unit the server
// gives up on is tried once more (core/retry.h).
constexpr int kDeskLockWaitSeconds = 3;

// Plain: the session as the server sets it (the maintenance tool, whose
// upgrade must wait for the desks' locks). Desk: waits for locks at most
// kDeskLockWaitSeconds.
enum class SessionKind { Plain, Desk };

// Adds (or reuses) the Qt connection `name` and opens it with the desk's
// options: compression, connect time-out, automatic reconnect, and
// the Hungarian collation for literals, applied after the connect (with the
// desk's lock waits for SessionKind::Desk).
// A host field that names several cluster nodes opens one of them
// (core/clusternodes.h), each with the entry's TLS settings.
// With TLS asked for, the server and its certificate are checked first
// (CheckServerTls) and the connection is pinned to that certificate, so the
// client library refuses a server without TLS or with another certificate
// before it sends the password; its reconnects and copies keep the pin.
// Throws SqlError with the server's message, or with the Hungarian reason of
// a TLS refusal, when the connection fails.
QSqlDatabase OpenConnection(const ConnectionParams& params, const QString& name,
                            SessionKind kind = SessionKind::Plain);

// The parameters OpenConnection opened `db` with (its host name holds the
// client library's connection string when TLS is on).
ConnectionParams OpenedParams(const QSqlDatabase& db);

// Opens a second connection `name` to the server and database of the open
// connection `source`, with the same options and session setup, for work off
// the interface thread: call it in the thread that will use the copy.
// Throws SqlError like OpenConnection.
QSqlDatabase OpenCopy(const QString& source, const QString& name);

// Sets the session as the driver needs it: UTF-8 on the wire, the
// Hungarian collation for literals. Throws SqlError.
void ApplySessionSetup(const QSqlDatabase& db);

// The client library's automatic reconnect restores only its own character
// set (SET NAMES resets the collation), so the SQL helpers call this after
// each statement: when the server thread changed, the session setup is
// applied again. Cheap otherwise (no round trip).
void RestoreSessionAfterReconnect(const QSqlDatabase& db);

// The SQL helpers call this before each statement: a connection that has
// lost its server is made again and gets its session setup first, so the
// statement does not run on a session the client library reconnected
// without it (Hungarian collation, the desk's lock waits); one on several
// cluster nodes moves to another node when its own is gone. Throws SqlError
// when no server can be reached. Cheap otherwise (no round trip).
void ReconnectIfLost(const QSqlDatabase& db);

// Closes and removes the Qt connection `name` (no-op when absent).
void CloseConnection(const QString& name);

// The one connection of the running program that the SQL helpers use when
// no connection is passed in.
QString MainConnectionName();
QSqlDatabase MainConnection();
