#pragma once

#include "core/connection.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Faults injected into real parts: a private server stopped hard, a unit
// held at a chosen step inside the server, a connection killed, an answer
// lost on its way back, a lock held by another session.

// A MariaDB server of the test's own (scripts/db-start.sh in a temporary
// folder), so that a test may kill it without touching the shared test
// server. While it lives, TestServer and TestDatabase use it.
class PrivateServer
{
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    quint16 port() const { return m_port; }
    // kill -9 of its mariadbd; returns once the process is gone.
    void killHard();
    // Starts it again on the same data and port (InnoDB recovers).
    void start();

private:
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QHash<QByteArray, QByteArray> m_savedEnvironment;
};

// Runs `fault` on a thread of its own as soon as a session of `database`
// reaches a step inside the server: the AFTER INSERT of a row of `table`
// that matches `condition` (an expression over NEW). There the session waits
// until `fault` has run; the id of that session's connection is passed in.
// The step stops one session once; later ones pass.
class FaultAtStep
{
public:
    FaultAtStep(const QString& database, const QString& table, const QString& condition,
                std::function<void(qulonglong victim)> fault);
    ~FaultAtStep();
    FaultAtStep(const FaultAtStep&) = delete;
    FaultAtStep& operator=(const FaultAtStep&) = delete;

    // Whether a session reached the step (and the fault ran).
    bool reached();

private:
    QString m_database;
    std::thread m_thread;
    std::atomic<bool> m_reached{false};
    QString m_error;
};

// KILL of a connection from a session of its own.
void KillConnection(qulonglong connectionId);

// Holds the rows `lockingRead` (a SELECT ... FOR UPDATE) reads from a
// session of its own in an open transaction until release() or the end.
class HeldLock
{
public:
    HeldLock(const QString& database, const QString& lockingRead);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void release();

private:
    QString m_connection;
};

// A TCP relay on 127.0.0.1 in front of the server, on a thread of its own,
// that can lose the server's next answer (it closes that link instead of
// passing the answer on) and can refuse new connections (a server out of
// reach).
class CuttingProxy
{
public:
    explicit CuttingProxy(quint16 serverPort);
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    quint16 port() const { return m_port; }
    // The next bytes the server sends on any link are dropped with the link;
    // with `thenRefuse` no new link is taken until refuse(false). With a
    // `marker`, the answer lost is the one to the first packet of the client
    // that holds it (a short statement travels uncompressed: "COMMIT").
    void loseNextAnswer(bool thenRefuse = false, const QByteArray& marker = {});
    void refuse(bool refusing);
    // Whether an answer was lost since loseNextAnswer().
    bool lost() const { return m_lost; }

private:
    void run();

    quint16 m_serverPort;
    quint16 m_port = 0;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_loseNext{false};
    std::mutex m_markerMutex;
    QByteArray m_marker;
    std::atomic<bool> m_refuseAfterLoss{false};
    std::atomic<bool> m_refusing{false};
    std::atomic<bool> m_lost{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Runs `write` in a child process that may not write where the caller could
// (its user is "nobody" when the test runs as root, since root writes into a
// folder without write permission all the same), and returns what it
// reported: its error text, or empty text when it succeeded.
QString RunWithoutWriteRights(const std::function<QString()>& write);
