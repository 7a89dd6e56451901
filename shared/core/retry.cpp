#include "core/retry.h"

#include "core/sqlexec.h"

#include <QRandomGenerator>
#include <QThread>

namespace {
constexpr int kLockWaitTimeout = 1205;
constexpr int kDeadlock = 1213;
constexpr int kFirstPauseMs = 50;
} // namespace

bool IsRolledBackWhole(const SqlError& error)
{
    return error.serverCode() == kDeadlock || error.serverCode() == kLockWaitTimeout;
}

bool IsConnectionLost(const SqlError& error)
{
    switch (error.serverCode()) {
    case 1053: // the server shut down under the statement
    case 1927: // the connection was killed
    case 2006: // gone away
    case 2013: // lost during the statement
    case 2055: // lost, with a system error
        return true;
    default:
        return false;
    }
}

bool IsNotRun(const SqlError& error)
{
    switch (error.serverCode()) {
    case 1040: // too many connections
    case 1047: // a node that left its cluster refuses every statement
    case 2002: // no server on the socket
    case 2003: // no server on the port
    case 2005: // unknown host
        return true;
    default:
        return false;
    }
}

int UnitTries(const SqlError& error)
{
    return error.serverCode() == kLockWaitTimeout ? kLockWaitTries : kUnitTries;
}

bool TryAgain(const SqlError& error, int attempt, const QElapsedTimer& sinceFirstTry)
{
    // Deadlocks and the conflicts of a cluster come at once; only lock
    // waits add up to a long freeze.
    return attempt < UnitTries(error) &&
           (error.serverCode() != kLockWaitTimeout || sinceFirstTry.elapsed() < kRetryBudgetMs);
}

void CatchUpBeforeRetry(const SqlError& error, QSqlDatabase db)
{
    if (error.serverCode() != kDeadlock)
        return;
    try {
        ExecSql(QStringLiteral("SET SESSION wsrep_sync_wait = 1;"), db);
        SqlInt(QStringLiteral("SELECT 1;"), 0, db);
        ExecSql(QStringLiteral("SET SESSION wsrep_sync_wait = 0;"), db);
    } catch (const SqlError&) {
        // A server without the cluster's variable has nothing to catch up
        // with; any other trouble shows in the try that follows.
    }
}

SqlError RetriesExhausted(const SqlError& last)
{
    return last.retold(
        QStringLiteral("Az adatbázis más gépek egyidejű módosításai miatt többször egymás után "
                       "visszautasította a műveletet, ezért semmi sem változott. Kérem, "
                       "próbálja újra."));
}

void PauseBeforeRetry(int nextTry)
{
    // Up to 50, 100, 200, then 400 ms: under two seconds in all.
    const int longest = kFirstPauseMs << qBound(0, nextTry - 2, 3);
    QThread::msleep(QRandomGenerator::global()->bounded(longest / 5, longest + 1));
}

void ExecSqlRetried(const QString& statement, QSqlDatabase db)
{
    RunRetried([&] { ExecSql(statement, db); });
}
