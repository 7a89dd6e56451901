/*
 * Turns a connection attempt into an optional error text, where nullopt means the server answered,
 * and refuses entries whose fields contain a semicolon.
 */
#include "connectiontest.h"

#include "errors.h"

std::optional<QString> TryOpenConnection(const ConnectionParams& params, const QString& connectionName)
{
    try {
        OpenConnection(params, connectionName);
        return std::nullopt;
    } catch (const SqlError& e) {
        // Only SqlError becomes a message; other exceptions pass to the caller.
        return e.message();
    }
}

std::optional<QString> TestConnection(const ConnectionParams& params, const QString& connectionName)
{
    // Created before the attempt, so its destructor runs after it on success and on failure alike.
    ConnectionCloser closer(connectionName);
    return TryOpenConnection(params, connectionName);
}

std::optional<QString> EntryRefusal(const ConnectionEntry& entry)
{
    // Every text field, the password and display name included, is checked; the TLS settings are
    // not.
    for (const QString* field :
         {&entry.database, &entry.host, &entry.port, &entry.user, &entry.password, &entry.displayName}) {
        if (field->contains(QLatin1Char(';')))
            return QStringLiteral("A kapcsolat adatai nem tartalmazhatnak pontosvesszőt (;).");
    }
    return std::nullopt;
}
