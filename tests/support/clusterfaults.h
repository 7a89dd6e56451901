#pragma once

#include "core/connection.h"
#include "core/sqlexec.h"
#include "support/testdb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <csignal>
#include <sys/types.h>

// The three-node test cluster of scripts/cluster-start.sh (OVIX_TEST_CLUSTER_*)
// and the faults a test injects into one of its nodes: stopped hard
// (kill -9) and started again, or cut off from the others.

inline QStringList ClusterPorts()
{
    return qEnvironmentVariable("OVIX_TEST_CLUSTER_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Makes TestServer and TestDatabase use the cluster's first node.
inline void UseClusterAsTestServer()
{
    qputenv("OVIX_TEST_DB_HOST", qgetenv("OVIX_TEST_CLUSTER_HOST"));
    qputenv("OVIX_TEST_DB_PORT", ClusterPorts().at(0).toUtf8());
    qputenv("OVIX_TEST_DB_USER", qgetenv("OVIX_TEST_CLUSTER_USER"));
    qputenv("OVIX_TEST_DB_PASSWORD", qgetenv("OVIX_TEST_CLUSTER_PASSWORD"));
}

// Skips the test case without a three-node test cluster; with one, the test
// databases are made and dropped through its first node. The tests that use
// it never run beside each other: tests/CMakeLists.txt finds them by its name.
#define OVIX_REQUIRE_CLUSTER()                                                                               \
    do {                                                                                                     \
        if (ClusterPorts().size() != 3)                                                                      \
            QSKIP("no test cluster (OVIX_TEST_CLUSTER_PORTS); start one with scripts/cluster-start.sh");     \
        UseClusterAsTestServer();                                                                            \
    } while (false)

inline ConnectionParams ClusterNodeParams(int node, const QString& database)
{
    ConnectionParams p = TestServer::params(database);
    p.port = ClusterPorts().at(node).toInt();
    return p;
}

// Waits until the node has applied everything the cluster committed so far.
inline void CatchUp(QSqlDatabase db)
{
    ExecSql(QStringLiteral("SET SESSION wsrep_sync_wait = 1;"), db);
    SqlInt(QStringLiteral("SELECT 1;"), 0, db);
    ExecSql(QStringLiteral("SET SESSION wsrep_sync_wait = 0;"), db);
}

// A host field naming the nodes in `order` ("127.0.0.1:port,...").
inline QString ClusterHostField(const QList<int>& order)
{
    QStringList nodes;
    for (int node : order)
        nodes << QStringLiteral("%1:%2").arg(qEnvironmentVariable("OVIX_TEST_CLUSTER_HOST"),
                                             ClusterPorts().at(node));
    return nodes.join(QLatin1Char(','));
}

// One node of the cluster, found through its own pid file.
class ClusterNodeProcess
{
public:
    explicit ClusterNodeProcess(int node) : m_node(node)
    {
        const QString name = QStringLiteral("nodefault%1").arg(node);
        m_pidFile = SqlStr(QStringLiteral("SELECT @@pid_file;"), QString(),
                           OpenConnection(ClusterNodeParams(node, QString()), name));
        CloseConnection(name);
        m_dir = QFileInfo(m_pidFile).absolutePath();
    }

    // kill -9 of the node's server; returns once it no longer answers.
    void killHard()
    {
        QFile file(m_pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(file.readAll().trimmed().toInt());
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid, SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(state().isEmpty(), 30000);
    }

    // Starts it again; it rejoins and takes what it missed from the others.
    void start()
    {
        QVERIFY(startServer());
        waitSynced();
    }

    // Cuts the node off from the others (it answers 1047 to every
    // statement), or lets it back.
    void isolate(bool cut)
    {
        runRoot(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=%1';").arg(cut ? 1 : 0));
        if (cut)
            QTRY_COMPARE_WITH_TIMEOUT(
                runRoot(QStringLiteral("SHOW STATUS LIKE 'wsrep_ready'")).section(QLatin1Char('\t'), 1),
                QStringLiteral("OFF"), 30000);
        else
            waitSynced();
    }

    void waitSynced() { QTRY_COMPARE_WITH_TIMEOUT(state(), QStringLiteral("Synced"), 180000); }

    // Whatever a test left behind (a failure midway): the node running and
    // back in its cluster, for the tests after it.
    void restore()
    {
        runRoot(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=0';"));
        if (state().isEmpty())
            startServer();
        QDeadlineTimer deadline(180000);
        while (state() != QLatin1String("Synced") && !deadline.hasExpired())
            QThread::msleep(200);
    }

private:
    bool startServer() const
    {
        QProcess server;
        server.setProgram(QStringLiteral("mariadbd"));
        server.setArguments({QStringLiteral("--defaults-file=%1/my.cnf").arg(m_dir)});
        server.setStandardOutputFile(QProcess::nullDevice());
        server.setStandardErrorFile(QProcess::nullDevice());
        return server.startDetached();
    }

    QString runRoot(const QString& sql) const
    {
        QProcess client;
        client.start(QStringLiteral("mariadb"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("--socket=%1/mysqld.sock").arg(m_dir),
                      QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-B"),
                      QStringLiteral("-e"), sql});
        client.waitForFinished(10000);
        return client.exitCode() == 0 ? QString::fromUtf8(client.readAllStandardOutput()).trimmed()
                                      : QString();
    }

    // The node's state ("Synced"), empty while it does not answer.
    QString state() const
    {
        return runRoot(QStringLiteral("SHOW STATUS LIKE 'wsrep_local_state_comment'"))
            .section(QLatin1Char('\t'), 1);
    }

    int m_node;
    QString m_pidFile;
    QString m_dir;
};
