/*
 * Reaches the test server through the OVIX_TEST_DB_* variables and gives each TestDatabase a
 * uniquely named database, made empty by the command-line client or with the schema by
 * create-database.sh. Connections opened through connect() are remembered so the destructor can
 * close them before dropping the database. TableChecksums summarises every base table so a
 * database can be compared before and after a restore.
 */
#include "support/testdb.h"

#include "core/errors.h"
#include "core/sqlexec.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QUuid>

bool TestServer::configured()
{
    // Only the port is required; host and user fall back to defaults and the password may be
    // empty.
    return !qEnvironmentVariable("OVIX_TEST_DB_PORT").isEmpty();
}

ConnectionParams TestServer::params(const QString& database)
{
    ConnectionParams p;
    p.database = database;
    p.host = qEnvironmentVariable("OVIX_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    p.port = qEnvironmentVariableIntValue("OVIX_TEST_DB_PORT");
    p.user = qEnvironmentVariable("OVIX_TEST_DB_USER", QStringLiteral("ovix"));
    p.password = qEnvironmentVariable("OVIX_TEST_DB_PASSWORD");
    return p;
}

int TestServer::runClient(const QString& database, const QByteArray& script, QString* output,
                          const QStringList& extraArgs)
{
    const ConnectionParams p = params(database);
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("-h"),
                     p.host,
                     QStringLiteral("-P"),
                     QString::number(p.port),
                     QStringLiteral("-u"),
                     p.user};
    args += extraArgs;
    // With an empty name the client starts without a default database, as creating and dropping
    // databases need.
    if (!database.isEmpty())
        args << database;
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes in MYSQL_PWD, not in the argument list.
    env.insert(QStringLiteral("MYSQL_PWD"), p.password);
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral("mariadb"), args);
    if (!proc.waitForStarted())
        return -1;
    proc.write(script);
    // Closing stdin ends the client's input; without it the unbounded wait below would never
    // return.
    proc.closeWriteChannel();
    proc.waitForFinished(-1);
    if (output)
        *output = QString::fromUtf8(proc.readAll());
    // A crash gives -1, the same as a failed start.
    return proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
}

TestDatabase::TestDatabase(Content content)
{
    static QAtomicInt counter;
    // E.g. pid 4321, third database of the process: "ovixt_4321_2_" plus 8 hex digits of a UUID;
    // the counter separates databases of one process, the UUID part runs that reuse a pid.
    m_name = QStringLiteral("ovixt_%1_%2_%3")
                 .arg(QCoreApplication::applicationPid())
                 .arg(counter.fetchAndAddRelaxed(1))
                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    if (content == Content::Empty) {
        const QByteArray sql =
            "CREATE DATABASE " + m_name.toUtf8() + " CHARACTER SET latin2 COLLATE latin2_hungarian_ci;\n";
        QString out;
        // Runs without a database, since the one named does not exist yet.
        if (TestServer::runClient(QString(), sql, &out) != 0)
            throw OvixError(QStringLiteral("CREATE DATABASE failed: ") + out);
        return;
    }
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral(OVIX_SOURCE_DIR "/scripts/create-database.sh"),
               {m_name, QStringLiteral(OVIX_BIN_DIR "/SQL")});
    proc.waitForFinished(-1);
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        throw OvixError(QStringLiteral("create-database.sh failed: ") + QString::fromUtf8(proc.readAll()));
}

TestDatabase::~TestDatabase()
{
    // Closes this test's sessions first; the drop's result is ignored.
    for (const QString& c : m_connections)
        CloseConnection(c);
    TestServer::runClient(QString(), "DROP DATABASE IF EXISTS " + m_name.toUtf8() + ";\n");
}

QSqlDatabase TestDatabase::connect(const QString& connectionName, SessionKind kind) const
{
    // Each name is recorded once, however often it is connected.
    if (!m_connections.contains(connectionName))
        m_connections << connectionName;
    return OpenConnection(TestServer::params(m_name), connectionName, kind);
}

QSqlDatabase TestDatabase::connectMain() const
{
    return connect(MainConnectionName(), SessionKind::Desk);
}

QStringList TableChecksums(QSqlDatabase db)
{
    QStringList sums;
    QSqlQuery tables = OpenQuery(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                "TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE' "
                                                "ORDER BY 1"),
                                 db);
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QSqlQuery sum = OpenQuery(QStringLiteral("CHECKSUM TABLE `%1`").arg(table), db);
        // CHECKSUM TABLE answers table name and checksum, so column 1 is the sum, e.g.
        // "members=123456"; with no row the sum is empty.
        sums << table + QLatin1Char('=') + (sum.next() ? sum.value(1).toString() : QString());
    }
    return sums;
}
