#include "core/connection.h"

#include "core/errors.h"
#include "core/nativehandle.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Qt's driver talks UTF-8 on the wire; the collation of the connection is what
// makes literals compare the Hungarian way against the latin2 columns.
constexpr const char* kSessionSetup = "SET character_set_client = utf8mb4, character_set_results = utf8mb4, "
                                      "collation_connection = 'latin2_hungarian_ci'";

// The server thread the session setup was last applied on, kept on the driver.
constexpr const char* kSetupThread = "ovixSetupThread";
} // namespace

void ApplySessionSetup(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(kSessionSetup))) {
        const QSqlError err = q.lastError();
        throw SqlError(err.databaseText(), err.nativeErrorCode().toInt());
    }
    if (MYSQL* mysql = NativeMysqlHandle(db))
        db.driver()->setProperty(kSetupThread, QVariant::fromValue<qulonglong>(mysql_thread_id(mysql)));
}

void RestoreSessionAfterReconnect(const QSqlDatabase& db)
{
    MYSQL* mysql = NativeMysqlHandle(db);
    if (!mysql || !db.isOpen())
        return;
    const qulonglong thread = mysql_thread_id(mysql);
    if (thread != 0 && db.driver()->property(kSetupThread).toULongLong() != thread)
        ApplySessionSetup(db);
}

QSqlDatabase OpenConnection(const ConnectionParams& params, const QString& name)
{
    QSqlDatabase db = QSqlDatabase::contains(name)
                          ? QSqlDatabase::database(name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (db.isOpen())
        db.close();
    db.setDatabaseName(params.database);
    db.setHostName(params.host);
    db.setPort(params.port);
    db.setUserName(params.user);
    db.setPassword(params.password);
    db.setConnectOptions(
        QStringLiteral("CLIENT_COMPRESS=1;MYSQL_OPT_CONNECT_TIMEOUT=30;MYSQL_OPT_RECONNECT=1"));
    if (!db.open()) {
        const QSqlError err = db.lastError();
        throw SqlError(err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                       err.nativeErrorCode().toInt());
    }
    try {
        ApplySessionSetup(db);
    } catch (const SqlError&) {
        db.close();
        throw;
    }
    return db;
}

void CloseConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString MainConnectionName()
{
    return QStringLiteral("mySQLDatabase1");
}

QSqlDatabase MainConnection()
{
    return QSqlDatabase::database(MainConnectionName(), false);
}
