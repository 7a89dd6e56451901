/*
 * Runs database jobs on its own thread and its own copy of the owner's connection, keeping only
 * the newest job. ask stores a job under a rising ticket, replacing any job still waiting, and has
 * the server cut short the running one with KILL QUERY sent over the owner connection. The worker
 * keeps an answer only while its ticket is still the newest, then hands it either to take, which
 * blocks the caller, or through a queued call to deliver, which passes it to the callback. drop
 * and the destructor make pending work stale the same way; m_mutex guards all shared state.
 */
#include "core/querylane.h"

#include "core/connection.h"
#include "core/nativehandle.h"

#include <QSqlQuery>
#include <chrono>

namespace {

// The server's answer to a statement cut short by KILL QUERY.
constexpr int kQueryInterrupted = 1317;

} // namespace

QueryLane::QueryLane(QSqlDatabase owner, std::function<void(const LaneAnswer&)> answered)
    : m_owner(std::move(owner)), m_ownerName(m_owner.connectionName()),
      m_name(QStringLiteral("ovixLane-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)),
      m_answered(std::move(answered))
{
    // Started last, once every member the worker reads has been set.
    m_thread = std::thread([this] { run(); });
}

QueryLane::~QueryLane()
{
    unsigned long running = 0;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
        running = m_running != 0 ? m_serverThread : 0;
    }
    m_wake.notify_one();
    m_answerReady.notify_all();
    // Cutting the running statement short lets the worker end it, so join does not wait for a long
    // query.
    if (running != 0)
        cutShortRunningJob(running);
    m_thread.join();
}

quint64 QueryLane::ask(Job job)
{
    quint64 ticket = 0;
    unsigned long running = 0;
    {
        std::lock_guard lock(m_mutex);
        // Tickets start at 1, so a zero m_running means no job is running.
        ticket = ++m_newest;
        m_waiting = Waiting{ticket, std::move(job)};
        m_answer.reset();
        running = m_running != 0 ? m_serverThread : 0;
    }
    m_wake.notify_one();
    if (running != 0)
        cutShortRunningJob(running);
    return ticket;
}

std::optional<LaneAnswer> QueryLane::take(quint64 ticket, int ms)
{
    std::unique_lock lock(m_mutex);
    // A newer job makes this one's answer worthless: stop waiting for it.
    const auto settled = [&] {
        // A newer ticket or stopping ends the wait with no answer.
        return (m_answer && m_answer->ticket == ticket) || ticket != m_newest || m_stop;
    };
    if (ms < 0)
        m_answerReady.wait(lock, settled);
    else
        m_answerReady.wait_for(lock, std::chrono::milliseconds(ms), settled);
    if (!m_answer || m_answer->ticket != ticket)
        return std::nullopt;
    std::optional<LaneAnswer> answer = std::move(m_answer);
    m_answer.reset();
    return answer;
}

void QueryLane::drop()
{
    unsigned long running = 0;
    {
        std::lock_guard lock(m_mutex);
        ++m_newest;
        m_waiting.reset();
        m_answer.reset();
        running = m_running != 0 ? m_serverThread : 0;
    }
    m_answerReady.notify_all();
    if (running != 0)
        cutShortRunningJob(running);
}

void QueryLane::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_waiting.has_value(); });
        if (m_stop)
            break;
        const Waiting job = std::move(*m_waiting);
        m_waiting.reset();
        m_running = job.ticket;
        // Unlocked while the job runs, so ask, take and drop are not held up by it.
        lock.unlock();
        LaneAnswer answer = runJob(job);
        lock.lock();
        m_running = 0;
        // An answer to an older ticket is thrown away.
        if (answer.ticket != m_newest || m_stop)
            continue;
        m_answer = std::move(answer);
        m_answerReady.notify_all();
        // deliver checks the ticket again, since take may have taken the answer first.
        QMetaObject::invokeMethod(
            this, [this, ticket = job.ticket] { deliver(ticket); }, Qt::QueuedConnection);
    }
    lock.unlock();
    // The copy is closed and removed on the thread that used it.
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

LaneAnswer QueryLane::runJob(const Waiting& job)
{
    LaneAnswer answer;
    answer.ticket = job.ticket;
    // A kill meant for the job before may land on this one: run it again
    // once when it is still the newest.
    for (int tries = 2; tries > 0; --tries) {
        try {
            // The copy is opened on the worker thread, as Qt connections are used only on the
            // thread that made them; a failed open removes the name so the next job tries afresh.
            if (!QSqlDatabase::contains(m_name)) {
                try {
                    OpenCopy(m_ownerName, m_name);
                } catch (const SqlError&) {
                    QSqlDatabase::removeDatabase(m_name);
                    throw;
                }
            }
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (MYSQL* mysql = NativeMysqlHandle(db)) {
                std::lock_guard lock(m_mutex);
                // The server's thread id is what KILL QUERY names.
                m_serverThread = mysql_thread_id(mysql);
            }
            answer.value = job.job(db);
            answer.error.reset();
            return answer;
        } catch (const SqlError& e) {
            answer.error = e;
            std::lock_guard lock(m_mutex);
            // Retried only when the statement was interrupted and the job is still the newest; any
            // other error is the answer.
            if (e.serverCode() != kQueryInterrupted || job.ticket != m_newest || m_stop)
                return answer;
        } catch (const std::exception& e) {
            // Other exceptions become an SqlError with code 0, which is never retried.
            answer.error = SqlError(QString::fromLocal8Bit(e.what()), 0);
            return answer;
        }
    }
    return answer;
}

void QueryLane::cutShortRunningJob(unsigned long serverThread)
{
    // The kill goes over the owner connection, which must be open to send it.
    if (!m_owner.isOpen())
        return;
    // Nothing to do when the job has ended meanwhile; the server refuses
    // nothing the desk must hear of.
    QSqlQuery(m_owner).exec(QStringLiteral("KILL QUERY %1").arg(serverThread));
}

void QueryLane::deliver(quint64 ticket)
{
    std::optional<LaneAnswer> answer;
    {
        std::lock_guard lock(m_mutex);
        if (!m_answer || m_answer->ticket != ticket)
            return;
        answer = std::move(m_answer);
        m_answer.reset();
    }
    if (m_answered)
        m_answered(*answer);
}
