#pragma once

#include "core/connection.h"
#include "core/connectionlist.h"

#include <QString>

class QWidget;
#include <optional>

// The connection windows test an entry on a Qt connection of their own, never
// on the program's main connection.

// Opens `connectionName` with the desk's options. Nothing when the server
// answered, otherwise the server's message. The connection stays registered
// either way; the caller closes it with CloseConnection.
std::optional<QString> TryOpenConnection(const ConnectionParams& params, const QString& connectionName);

// TryOpenConnection, then the connection is closed again.
std::optional<QString> TestConnection(const ConnectionParams& params, const QString& connectionName);

// Closes the named connection when it goes out of scope.
class ConnectionCloser
{
public:
    explicit ConnectionCloser(QString connectionName) : m_name(std::move(connectionName)) {}
    ~ConnectionCloser() { CloseConnection(m_name); }
    ConnectionCloser(const ConnectionCloser&) = delete;
    ConnectionCloser& operator=(const ConnectionCloser&) = delete;

private:
    QString m_name;
};

// The database chooser's test of a stored entry (a scrambled connection
// line and its TLS settings) on its own test connection: true when the
// server answered, otherwise "Hiba: " and the reason have been shown.
bool EntryAnswers(const QString& conStr, const TlsSettings& tls, QWidget* owner);

// The fields of an entry are stored joined by ";" without escaping, scrambled
// on one Windows-1250 line: a ";", a control character or a letter outside
// the code page cannot be kept. Its TLS settings must be usable
// (TlsSettingsRefusal). Shows the refusal and returns true for such an entry.
bool RefuseUnstorableEntry(const ConnectionEntry& entry, QWidget* owner);
