#pragma once

#include "core/errors.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <any>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// What a job of a lane gave: its value, or the error that stopped it.
struct LaneAnswer
{
    quint64 ticket = 0;
    std::any value;
    std::optional<SqlError> error;
};

// A connection and a thread of their own for a list's slow reads, so that
// typing never waits for them. One job runs at a time and only the newest one
// asked matters: it replaces a job still waiting, and a job still running is
// cut short on the server (KILL QUERY), whose answer nobody wants any more.
// The lane's connection copies the owner's and is opened with the first job.
class QueryLane : public QObject
{
public:
    // Runs in the lane's thread on the lane's connection; throws SqlError.
    using Job = std::function<std::any(QSqlDatabase)>;

    // `owner` is the connection the lane copies and kills its queries over;
    // `answered` hears, in this object's thread, every answer not taken.
    QueryLane(QSqlDatabase owner, std::function<void(const LaneAnswer&)> answered);
    ~QueryLane() override;
    QueryLane(const QueryLane&) = delete;
    QueryLane& operator=(const QueryLane&) = delete;

    // Queues the job as the newest; returns its ticket.
    quint64 ask(Job job);
    // Waits up to `ms` (-1: as long as it takes) for the answer of the newest
    // job; the answer taken is not heard by `answered`.
    std::optional<LaneAnswer> take(quint64 ticket, int ms);
    // Forgets the newest job: its answer is dropped.
    void drop();

private:
    struct Waiting
    {
        quint64 ticket = 0;
        Job job;
    };

    void run();
    LaneAnswer runJob(const Waiting& job);
    void cutShortRunningJob(unsigned long serverThread);
    void deliver(quint64 ticket);

    QSqlDatabase m_owner;
    QString m_ownerName;
    QString m_name;
    std::function<void(const LaneAnswer&)> m_answered;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_answerReady;
    bool m_stop = false;
    quint64 m_newest = 0;
    quint64 m_running = 0;
    unsigned long m_serverThread = 0;
    std::optional<Waiting> m_waiting;
    std::optional<LaneAnswer> m_answer;
    std::thread m_thread;
};
