#include "core/connection.h"

#include "core/clusternodes.h"
#include "core/errors.h"
#include "core/nativehandle.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <poll.h>

namespace {
// Qt's driver talks UTF-8 on the wire; the collation of the connection is what
// makes literals compare the Hungarian way against the latin2 columns.
constexpr const char* kSessionSetup = "SET character_set_client = utf8mb4, character_set_results = utf8mb4, "
                                      "collation_connection = 'latin2_hungarian_ci'";

// The server thread the session setup was last applied on, and the kind of
// session, kept on the driver.
constexpr const char* kSetupThread = "ovixSetupThread";
constexpr const char* kSessionKind = "ovixSessionKind";

QString SessionSetup(const QSqlDatabase& db)
{
    QString setup = QString::fromLatin1(kSessionSetup);
    // Rows (InnoDB) and tables (a schema change, a backup's global lock).
    if (db.driver()->property(kSessionKind).toInt() == int(SessionKind::Desk))
        setup += QStringLiteral(", innodb_lock_wait_timeout = %1, lock_wait_timeout = %1").arg(kDeskLockWaitSeconds);
    return setup;
}

void ApplySessionSetup(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(SessionSetup(db))) {
        const QSqlError err = q.lastError();
        throw SqlError(err.databaseText(), err.nativeErrorCode().toInt());
    }
    if (MYSQL* mysql = NativeMysqlHandle(db))
        db.driver()->setProperty(kSetupThread, QVariant::fromValue<qulonglong>(mysql_thread_id(mysql)));
}
} // namespace

void RestoreSessionAfterReconnect(const QSqlDatabase& db)
{
    MYSQL* mysql = NativeMysqlHandle(db);
    if (!mysql || !db.isOpen())
        return;
    const qulonglong thread = mysql_thread_id(mysql);
    if (thread != 0 && db.driver()->property(kSetupThread).toULongLong() != thread)
        ApplySessionSetup(db);
}

// An idle connection has nothing to read: when its socket is readable, the
// server has closed it (it was killed, or the server stopped meanwhile).
bool ServerClosed(MYSQL* mysql)
{
    pollfd idle{int(mysql_get_socket(mysql)), POLLIN, 0};
    return ::poll(&idle, 1, 0) > 0 && (idle.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void ReconnectIfLost(const QSqlDatabase& db)
{
    MYSQL* mysql = NativeMysqlHandle(db);
    if (!mysql || !db.isOpen())
        return;
    const bool lost = mysql_get_socket(mysql) == MARIADB_INVALID_SOCKET;
    if (!lost && !ServerClosed(mysql))
        return;
    // The client library reconnects on a ping once it knows the link is gone;
    // over a closed link the first ping only finds that out.
    if (mysql_ping(mysql) != 0 && (lost || mysql_ping(mysql) != 0)) {
        if (SwitchNode(db))
            return;
        throw SqlError(QString::fromUtf8(mysql_error(mysql)), int(mysql_errno(mysql)));
    }
    RestoreSessionAfterReconnect(db);
}

QSqlDatabase OpenConnection(const ConnectionParams& params, const QString& name, SessionKind kind)
{
    if (NamesSeveralNodes(params.host))
        return OpenClusterConnection(params, name, kind);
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
        QStringLiteral("CLIENT_COMPRESS=1;MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_RECONNECT=1").arg(params.connectSeconds));
    if (!db.open()) {
        const QSqlError err = db.lastError();
        throw SqlError(err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                       err.nativeErrorCode().toInt());
    }
    db.driver()->setProperty(kSessionKind, int(kind));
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
    ForgetNodes(name);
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
