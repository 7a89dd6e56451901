/*
 * Maps the tool's single connection onto the shared main connection. Opening it returns the
 * server's version text, and closing it does nothing when no valid connection exists. It also
 * holds the system-database check and the release version.
 */
#include "updconnection.h"

#include "core/nativehandle.h"

QString UpdConnectionName()
{
    return MainConnectionName();
}

QSqlDatabase UpdConnection()
{
    return MainConnection();
}

QString ConnectUpd(const ConnectionParams& params)
{
    const QSqlDatabase db = OpenConnection(params, UpdConnectionName());
    MYSQL* mysql = NativeMysqlHandle(db);
    // Without a native MySQL handle the result is an empty string, not an error.
    return mysql ? QString::fromUtf8(mysql_get_server_info(mysql)) : QString();
}

void DisconnectUpd()
{
    QSqlDatabase db = UpdConnection();
    if (db.isValid())
        db.close();
}

bool IsSystemDatabase(const QString& databaseBox)
{
    // Compared in lower case, so "MySQL" and "MYSQL" are refused as well; blanks are not trimmed,
    // so " mysql" passes.
    return databaseBox.toLower() == QLatin1String("mysql");
}

QString SystemDatabaseRefusal()
{
    return QStringLiteral("MySQL adatbázis nem használható. Válasszon másik adatbázist!");
}

QString ReleaseVersion()
{
    return QStringLiteral("23.0.0.67");
}
