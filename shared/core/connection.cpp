#include "core/connection.h"

#include "core/clusternodes.h"
#include "core/errors.h"
#include "core/nativehandle.h"
#include "core/servertls.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <errmsg.h>
#include <poll.h>

namespace {
// Qt's driver talks UTF-8 on the wire; the collation of the connection is what
// makes literals compare the Hungarian way against the latin2 columns.
constexpr const char* kSessionSetup = "SET character_set_client = utf8mb4, character_set_results = utf8mb4, "
                                      "collation_connection = 'latin2_hungarian_ci'";

// The server thread the session setup was last applied on, and the kind of
// session, kept on the driver.
constexpr const char* kSetupThread = "ovixSetupThread";
// The host and TLS settings the connection was opened with, kept on the driver.
constexpr const char* kOpenedHost = "ovixHost";
constexpr const char* kOpenedTls = "ovixTls";

// A value of the client library's connection string; braces keep any
// character, a closing brace is doubled.
QString Braced(const QString& value)
{
    QString inner = value;
    inner.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

// The host text of a TLS connection. The client library reads a host text
// holding ";" as a connection string of its option-file names (MariaDB
// Connector/C 3.3), the one way to hand it options Qt's driver does not
// know: with the fingerprint of the checked certificate it refuses a server
// that offers no TLS and any other certificate, before it sends the login.
// Without a fingerprint it verifies the certificate and the host name
// itself, which refuses the same before the login, and more. TCP even for
// "localhost", where the check was made.
QString TlsHostText(const ConnectionParams& params, const QString& fingerprint)
{
    const TlsSettings& tls = params.tls;
    QStringList options{QStringLiteral("host=") + Braced(params.host),
                        QStringLiteral("protocol=%1").arg(MYSQL_PROTOCOL_TCP),
                        QStringLiteral("ssl-enforce=1")};
    options << (fingerprint.isEmpty() ? QStringLiteral("ssl-verify-server-cert=1")
                                      : QStringLiteral("ssl-fp=") + fingerprint);
    if (tls.mode == TlsMode::VerifyCa)
        options << QStringLiteral("ssl-ca=") + Braced(tls.caFile);
    if (!tls.certFile.isEmpty())
        options << QStringLiteral("ssl-cert=") + Braced(tls.certFile)
                << QStringLiteral("ssl-key=") + Braced(tls.keyFile);
    return options.join(QLatin1Char(';'));
}

[[noreturn]] void TlsRefused(const QString& message)
{
    throw SqlError::Told(message, CR_SSL_CONNECTION_ERROR);
}

// The check of the server and the host text pinned to its certificate.
QString CheckedTlsHost(const ConnectionParams& params)
{
    if (const std::optional<QString> refusal = TlsSettingsRefusal(params.tls))
        TlsRefused(*refusal);
    for (const QString& file : {params.tls.certFile, params.tls.keyFile}) {
        if (!file.isEmpty() && !QFileInfo(file).isReadable())
            TlsRefused(QStringLiteral("Az ügyféltanúsítvány vagy a kulcsa nem olvasható: %1").arg(file));
    }
    return TlsHostText(params,
                       CheckServerTls(params.host, params.port, params.tls, params.connectSeconds * 1000));
}

constexpr const char* kSessionKind = "ovixSessionKind";

QString SessionSetup(const QSqlDatabase& db)
{
    QString setup = QString::fromLatin1(kSessionSetup);
    // Rows (InnoDB) and tables (a schema change, a backup's global lock).
    if (db.driver()->property(kSessionKind).toInt() == int(SessionKind::Desk))
        setup += QStringLiteral(", innodb_lock_wait_timeout = %1, lock_wait_timeout = %1")
                     .arg(kDeskLockWaitSeconds);
    return setup;
}
} // namespace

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

void RestoreSessionAfterReconnect(const QSqlDatabase& db)
{
    MYSQL* mysql = NativeMysqlHandle(db);
    if (!mysql || !db.isOpen())
        return;
    const qulonglong thread = mysql_thread_id(mysql);
    if (thread != 0 && db.driver()->property(kSetupThread).toULongLong() != thread)
        ApplySessionSetup(db);
}

namespace {

// An idle connection has nothing to read: when its socket is readable, the
// server has closed it (it was killed, or the server stopped meanwhile).
bool ServerClosed(MYSQL* mysql)
{
    pollfd idle{int(mysql_get_socket(mysql)), POLLIN, 0};
    return ::poll(&idle, 1, 0) > 0 && (idle.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

} // namespace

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
    // Until the check has passed, an open of this connection elsewhere (the
    // SQL helpers open a closed one) gets the client library's strictest.
    db.setHostName(params.tls.enabled() ? TlsHostText(params, QString()) : params.host);
    db.setPort(params.port);
    db.setUserName(params.user);
    db.setPassword(params.password);
    db.setConnectOptions(
        QStringLiteral("CLIENT_COMPRESS=1;MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_RECONNECT=1")
            .arg(params.connectSeconds));
    if (params.tls.enabled())
        db.setHostName(CheckedTlsHost(params));
    if (!db.open()) {
        const QSqlError err = db.lastError();
        const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
        const int code = err.nativeErrorCode().toInt();
        if (params.tls.enabled() && code == CR_SSL_CONNECTION_ERROR)
            throw SqlError(text, code)
                .retold(QStringLiteral("A titkosított (TLS) kapcsolat nem jött létre."));
        throw SqlError(text, code);
    }
    db.driver()->setProperty(kOpenedHost, params.host);
    db.driver()->setProperty(kOpenedTls, TlsRecord(QString(), params.tls));
    db.driver()->setProperty(kSessionKind, int(kind));
    try {
        MYSQL* mysql = NativeMysqlHandle(db);
        if (params.tls.enabled() && (!mysql || !mysql_get_ssl_cipher(mysql)))
            TlsRefused(QStringLiteral("A kapcsolat nem titkosított, pedig a beállítása megköveteli."));
        ApplySessionSetup(db);
    } catch (const SqlError&) {
        db.close();
        throw;
    }
    return db;
}

QSqlDatabase OpenCopy(const QString& source, const QString& name)
{
    // The overload by name may clone a connection of another thread.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(source, name);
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

ConnectionParams OpenedParams(const QSqlDatabase& db)
{
    const QVariant host = db.driver() ? db.driver()->property(kOpenedHost) : QVariant();
    ConnectionParams params{db.databaseName(), host.isValid() ? host.toString() : db.hostName(),
                            db.port(),         db.userName(),
                            db.password(),     {}};
    if (host.isValid())
        params.tls = ParseTlsRecord(db.driver()->property(kOpenedTls).toString()).tls;
    return params;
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
