/*
 * Provides the fault tools the tests use on the test database server: a private server that can be
 * killed hard and started again, a trigger that stops a chosen insert so a fault can hit that
 * session, a held row lock, a loopback proxy that can drop one answer or refuse connections, and a
 * child process run without write rights. Helper connections get unique names and are closed right
 * after use. PrivateServer replaces the OVIX_TEST_DB_* environment with its own and puts the old
 * values back on destruction.
 */
#include "support/faults.h"

#include "core/errors.h"
#include "core/sqlexec.h"
#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <latch>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kEnvironment[] = {"OVIX_TEST_DB_HOST", "OVIX_TEST_DB_PORT", "OVIX_TEST_DB_USER",
                                    "OVIX_TEST_DB_PASSWORD", "OVIX_TEST_DB_SOCKET"};

// Scripts are found under the source folder the build passes as OVIX_SOURCE_DIR.
QString Script(const char* name)
{
    return QStringLiteral(OVIX_SOURCE_DIR "/scripts/") + QLatin1String(name);
}

// A connection of the calling thread to `database` of the test server.
QSqlDatabase OwnConnection(const QString& database, const QString& purpose)
{
    // A random suffix keeps names unique, so threads opening connections for the same purpose
    // never share one.
    const QString name = purpose + QUuid::createUuid().toString(QUuid::Id128);
    return OpenConnection(TestServer::params(database), name);
}

void CloseOwn(QSqlDatabase& db)
{
    // The caller's handle is dropped before CloseConnection, so no copy of the connection is still
    // held when it is removed.
    const QString name = db.connectionName();
    db = QSqlDatabase();
    CloseConnection(name);
}

bool ProcessGone(pid_t pid)
{
    // Signal 0 only tests for the process; a failing call is taken as gone.
    if (::kill(pid, 0) != 0)
        return true;
    // A child of nobody's that nobody reaps stays a zombie.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // In /proc/<pid>/stat the state follows the last ')' and a space, e.g. "4321 (mariadbd) Z 1"
    // gives "Z"; searching from the end copes with a command name holding ')'.
    const QByteArray line = stat.readAll();
    const int paren = line.lastIndexOf(')');
    return paren > 0 && line.mid(paren + 2, 1) == "Z";
}

} // namespace

PrivateServer::PrivateServer()
{
    // The variables are saved before start() overwrites them from the script's env file.
    for (const char* name : kEnvironment)
        m_savedEnvironment.insert(name, qgetenv(name));
    start();
}

PrivateServer::~PrivateServer()
{
    QProcess::execute(Script("db-stop.sh"), {m_dir.path()});
    for (auto it = m_savedEnvironment.cbegin(); it != m_savedEnvironment.cend(); ++it)
        qputenv(it.key().constData(), it.value());
}

void PrivateServer::start()
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Once a port is known it is passed on, so a restart listens where clients already point.
    if (m_port != 0)
        env.insert(QStringLiteral("OVIX_DB_PORT"), QString::number(m_port));
    script.setProcessEnvironment(env);
    script.start(Script("db-start.sh"), {m_dir.path()});
    script.waitForFinished(120000);
    // Waits up to two minutes; on failure the script's output and the last 2000 bytes of each log
    // go into the error.
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        QString logs;
        for (const char* log : {"install.log", "error.log"}) {
            QFile file(m_dir.filePath(QLatin1String(log)));
            if (file.open(QIODevice::ReadOnly))
                logs += QString::fromUtf8(file.readAll().right(2000));
        }
        throw OvixError(QStringLiteral("db-start.sh: ") + QString::fromUtf8(script.readAll()) + logs);
    }
    QFile envFile(m_dir.filePath(QStringLiteral("env")));
    if (!envFile.open(QIODevice::ReadOnly))
        throw OvixError(QStringLiteral("db-start.sh wrote no env"));
    // Only lines of the form "export NAME=value" are applied, e.g. "export OVIX_TEST_DB_PORT=3307"
    // sets OVIX_TEST_DB_PORT to 3307; the prefix check skips every other line.
    for (const QByteArray& line : envFile.readAll().split('\n')) {
        const QByteArray assignment = line.trimmed().mid(int(qstrlen("export ")));
        const int eq = assignment.indexOf('=');
        if (line.startsWith("export ") && eq > 0)
            qputenv(assignment.left(eq).constData(), assignment.mid(eq + 1));
    }
    // The port is read back from what the script just set, for the next start().
    m_port = quint16(qEnvironmentVariableIntValue("OVIX_TEST_DB_PORT"));
}

void PrivateServer::killHard()
{
    QFile pidFile(m_dir.filePath(QStringLiteral("mysqld.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        throw OvixError(QStringLiteral("no pid file"));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    ::kill(pid, SIGKILL);
    // Polls every 20 ms until the process is gone or a zombie, so the server no longer answers
    // when this returns.
    while (!ProcessGone(pid))
        QThread::msleep(20);
    // A zombie nobody reaps would pass for a running server.
    pidFile.remove();
}

// The constructor returns only once the fault thread holds the lock, so an insert started
// afterwards is sure to stop at the step.
FaultAtStep::FaultAtStep(const QString& database, const QString& table, const QString& condition,
                         std::function<void(qulonglong)> fault)
    : m_database(database)
{
    // The session at the step waits for the user lock the fault's thread
    // holds, then lets it go at once for the next session.
    QSqlDatabase setup = OwnConnection(database, QStringLiteral("faultsetup"));
    // The trigger waits up to 60 seconds, longer than the thread's search of about 30 seconds.
    ExecSql(QStringLiteral("CREATE TRIGGER tr_hiba_pont AFTER INSERT ON %1 FOR EACH ROW BEGIN "
                           "IF %2 THEN SET @ovix_hiba = GET_LOCK('ovix_hiba_pont', 60); "
                           "SET @ovix_hiba = RELEASE_LOCK('ovix_hiba_pont'); END IF; END")
                .arg(table, condition),
            setup);
    CloseOwn(setup);
    // The latch lives on the constructor's stack; the thread touches it only before the
    // constructor can return.
    std::latch holding(1);
    m_thread = std::thread([this, &holding, fault = std::move(fault)] {
        bool signalled = false;
        try {
            QSqlDatabase control = OwnConnection(m_database, QStringLiteral("faultcontrol"));
            // A timeout of 0 takes the free lock without waiting.
            SqlInt(QStringLiteral("SELECT GET_LOCK('ovix_hiba_pont', 0);"), 0, control);
            holding.count_down();
            signalled = true;
            qulonglong victim = 0;
            // Up to 3000 polls 10 ms apart, about 30 seconds, for a session of this database
            // waiting on a user lock; if several wait, the smallest id is taken.
            for (int wait = 0; wait < 3000 && victim == 0; ++wait) {
                victim = qulonglong(SqlInt(QStringLiteral("SELECT IFNULL(MIN(ID), 0) FROM "
                                                          "information_schema.PROCESSLIST WHERE STATE = "
                                                          "'User lock' AND DB = %1;")
                                               .arg(QLatin1Char('\'') + m_database + QLatin1Char('\'')),
                                           0, control));
                if (victim == 0)
                    QThread::msleep(10);
            }
            if (victim != 0) {
                // The fault runs while the victim still waits, e.g. KillConnection(victim) ends it
                // at the step.
                fault(victim);
                m_reached = true;
            }
            try {
                // Releasing lets a victim that survived the fault finish its insert.
                SqlInt(QStringLiteral("SELECT RELEASE_LOCK('ovix_hiba_pont');"), 0, control);
            } catch (const OvixError&) {
                // The fault may have taken the server with it.
            }
            CloseOwn(control);
        } catch (const OvixError& e) {
            // The error is kept for reached(); counting down here stops the constructor from
            // waiting forever when the lock was never taken.
            m_error = e.message();
            if (!signalled)
                holding.count_down();
        }
    });
    holding.wait();
}

FaultAtStep::~FaultAtStep()
{
    // Joining first waits out the search, so the trigger is dropped only after the thread is done.
    if (m_thread.joinable())
        m_thread.join();
    try {
        QSqlDatabase setup = OwnConnection(m_database, QStringLiteral("faultsetup"));
        ExecSql(QStringLiteral("DROP TRIGGER IF EXISTS tr_hiba_pont;"), setup);
        CloseOwn(setup);
    } catch (const OvixError&) {
        // A server that is down keeps its trigger; the database is dropped.
    }
}

bool FaultAtStep::reached()
{
    // Joining makes m_reached and m_error final; called before the insert has run, it blocks until
    // the search gives up.
    if (m_thread.joinable())
        m_thread.join();
    if (!m_error.isEmpty())
        qWarning("fault thread: %s", qPrintable(m_error));
    return m_reached;
}

void KillConnection(qulonglong connectionId)
{
    // No database is named: the kill needs only a session on the server.
    QSqlDatabase killer = OwnConnection(QString(), QStringLiteral("killer"));
    ExecSql(QStringLiteral("KILL CONNECTION %1;").arg(connectionId), killer);
    CloseOwn(killer);
}

HeldLock::HeldLock(const QString& database, const QString& lockingRead)
{
    QSqlDatabase db = OwnConnection(database, QStringLiteral("heldlock"));
    m_connection = db.connectionName();
    // The transaction keeps the locks the locking read takes until release() rolls it back.
    ExecSql(QStringLiteral("START TRANSACTION;"), db);
    OpenQuery(lockingRead, db);
}

HeldLock::~HeldLock()
{
    release();
}

void HeldLock::release()
{
    // An empty name marks it released, so a second call, the destructor's included, does nothing.
    if (m_connection.isEmpty())
        return;
    {
        // The scope ends this handle before CloseConnection; false keeps a closed connection from
        // being reopened.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        ExecSql(QStringLiteral("ROLLBACK;"), db);
    }
    CloseConnection(m_connection);
    m_connection.clear();
}

CuttingProxy::CuttingProxy(quint16 serverPort) : m_serverPort(serverPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The zeroed address leaves port 0, so the system picks a free loopback port, read back by
    // getsockname.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The wake pipe lets the destructor interrupt the thread's poll.
    if (::pipe(m_wake) != 0)
        throw OvixError(QStringLiteral("pipe failed"));
    m_thread = std::thread([this] { run(); });
}

CuttingProxy::~CuttingProxy()
{
    m_stop = true;
    // One byte makes poll return at once instead of after its 100 ms timeout.
    [[maybe_unused]] const auto n = ::write(m_wake[1], "x", 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void CuttingProxy::loseNextAnswer(bool thenRefuse, const QByteArray& marker)
{
    // An empty marker arms the loss of the next server data straight away; otherwise the loss is
    // armed when client data holding the marker passes through.
    m_lost = false;
    m_refuseAfterLoss = thenRefuse;
    // The mutex guards m_marker, which run() reads and clears on its own thread.
    const std::lock_guard lock(m_markerMutex);
    m_marker = marker;
    m_loseNext = marker.isEmpty();
}

void CuttingProxy::refuse(bool refusing)
{
    m_refusing = refusing;
}

// Relays bytes between each accepted client and its own server connection on one thread, polling
// at most 100 ms at a time so m_stop is seen.
void CuttingProxy::run()
{
    struct Link
    {
        int client;
        int server;
    };
    std::vector<Link> links;
    const auto closeLink = [&links](size_t i) {
        ::close(links[i].client);
        ::close(links[i].server);
        links.erase(links.begin() + long(i));
    };
    while (!m_stop) {
        // Entry 0 is the listener, entry 1 the wake pipe, then link i's client at 2+2i and server
        // at 3+2i, e.g. link 1 at 4 and 5.
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (const Link& link : links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR)
            return;
        // The wake byte is never read, so poll keeps returning at once until the loop sees m_stop.
        if (fds[1].revents & POLLIN)
            continue;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0 && m_refusing) {
                // Out of reach: the link ends before the server greets.
                ::close(client);
            } else if (client >= 0) {
                const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                address.sin_port = htons(m_serverPort);
                // TCP_NODELAY on both sides passes each small protocol packet on without delay.
                const int yes = 1;
                ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                    links.push_back({client, server});
                } else {
                    ::close(server);
                    ::close(client);
                }
            }
        }
        for (size_t i = 0; i < links.size(); ++i) {
            const pollfd& fromClient = fds[2 + 2 * i];
            const pollfd& fromServer = fds[3 + 2 * i];
            char buffer[65536];
            bool closed = false;
            if (fromServer.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(links[i].server, buffer, sizeof buffer);
                // exchange clears the flag, so only one answer is lost: the request reached the
                // server, but its reply is dropped and the link closed.
                if (n > 0 && m_loseNext.exchange(false)) {
                    // With thenRefuse, later connections are closed as soon as they are accepted.
                    if (m_refuseAfterLoss)
                        m_refusing = true;
                    m_lost = true;
                    closed = true;
                } else if (n <= 0 || ::write(links[i].client, buffer, size_t(n)) != n) {
                    closed = true;
                }
            }
            if (!closed && (fromClient.revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::read(links[i].client, buffer, sizeof buffer);
                if (n > 0) {
                    // The marker must lie within one read; once found it arms the loss of the
                    // server's reply and is cleared so it fires once.
                    const std::lock_guard lock(m_markerMutex);
                    if (!m_marker.isEmpty() && QByteArray::fromRawData(buffer, n).contains(m_marker)) {
                        m_marker.clear();
                        m_loseNext = true;
                    }
                }
                closed = n <= 0 || ::write(links[i].server, buffer, size_t(n)) != n;
            }
            if (closed) {
                closeLink(i);
                // The poll entries of the later links moved with them.
                break;
            }
        }
    }
    // Links left at stop are closed from the last one.
    for (size_t i = links.size(); i > 0; --i)
        closeLink(i - 1);
}

QString RunWithoutWriteRights(const std::function<QString()>& write)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // A root run drops to nobody, group before user since the group can no longer change after
        // setuid; a failure exits 1, which the parent reports.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(1);
        }
        const QByteArray report = write().toUtf8();
        // _exit skips the exit handlers and static destructors the child copied from the parent.
        [[maybe_unused]] const auto n = ::write(fds[1], report.constData(), size_t(report.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray report;
    char buffer[512];
    // read reaches end of file once the child has exited, since the parent closed its own write
    // end.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that was killed or exited nonzero yields a status message instead of its report.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the writing process ended abnormally (status %1)").arg(status);
    return QString::fromUtf8(report);
}
