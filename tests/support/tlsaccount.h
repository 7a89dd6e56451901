#pragma once

#include "core/connection.h"
#include "core/connectionlist.h"
#include "core/inifile.h"
#include "core/sqlexec.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>

// The TLS side of the private test server (scripts/db-start.sh): its
// throw-away CA, server and client certificates, and accounts that require TLS.

// A file of the server's TLS folder: ca.pem, other-ca.pem (a CA that signed
// nothing the server shows), client.pem and client.key.
inline QString TlsFile(const QString& name)
{
    return QDir(qEnvironmentVariable("OVIX_TEST_DB_TLS_DIR")).filePath(name);
}

// The test server's administrative account, over its own connection.
inline QSqlDatabase TlsAdmin()
{
    const QString name = QStringLiteral("tls_admin");
    return QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                        : OpenConnection(TestServer::params(), name);
}

// The cipher of the session, empty when it is not encrypted.
inline QString SessionCipher(const QSqlDatabase& db)
{
    return SqlStr(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                 "WHERE VARIABLE_NAME = 'Ssl_cipher'"),
                  QString(), db);
}

// An account of its own on the test server for one test, created REQUIRE
// SSL or REQUIRE X509, dropped afterwards.
class TlsAccount
{
public:
    enum class Require { Ssl, X509 };

    explicit TlsAccount(Require require)
    {
        static int counter = 0;
        m_name = QStringLiteral("tls_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        ExecSql(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY 'tls-pw' REQUIRE %2")
                    .arg(m_name, require == Require::Ssl ? QStringLiteral("SSL") : QStringLiteral("X509")),
                TlsAdmin());
        ExecSql(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO '%1'@'127.0.0.1'").arg(m_name), TlsAdmin());
    }
    ~TlsAccount() { ExecSql(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(m_name), TlsAdmin()); }
    TlsAccount(const TlsAccount&) = delete;
    TlsAccount& operator=(const TlsAccount&) = delete;

    QString name() const { return m_name; }
    QString password() const { return QStringLiteral("tls-pw"); }

    ConnectionParams params(const TlsSettings& tls, const QString& host = QStringLiteral("127.0.0.1"),
                            const QString& database = QString()) const
    {
        ConnectionParams p = TestServer::params(database);
        p.host = host;
        p.user = m_name;
        p.password = password();
        p.tls = tls;
        return p;
    }

private:
    QString m_name;
};

// Stores a connection entry of `p` named `displayName`, with its TLS
// settings, in the configuration file's list.
inline void StoreEntry(const ConnectionParams& p, const QString& displayName)
{
    StoreNewConnection(
        Ini(),
        QStringList{p.database, p.host, QString::number(p.port), p.user, p.password, displayName}.join(
            QLatin1Char(';')),
        p.tls);
}
