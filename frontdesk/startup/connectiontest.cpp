#include "connectiontest.h"

#include "errors.h"

std::optional<QString> TryOpenConnection(const ConnectionParams& params, const QString& connectionName)
{
    try {
        OpenConnection(params, connectionName);
        return std::nullopt;
    } catch (const SqlError& e) {
        return e.message();
    }
}

std::optional<QString> TestConnection(const ConnectionParams& params, const QString& connectionName)
{
    ConnectionCloser closer(connectionName);
    return TryOpenConnection(params, connectionName);
}
