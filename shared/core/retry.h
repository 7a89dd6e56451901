#pragma once

#include "core/connection.h"
#include "core/errors.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

// Running a unit of work again when the server rolled it back whole: a
// deadlock or, on a cluster, a conflict with a transaction another node
// committed first (1213), or a lock wait time-out (1205). A unit is a single
// statement or procedure call in autocommit, or a whole transaction that
// rolls itself back when it fails; never a part of a transaction, whose
// earlier part the server has thrown away with it.

// How many times in all a unit is run before the operator hears of it:
// after deadlocks and conflicts, which pass in moments, enough for a dozen
// desks hammering one pass from three nodes; after a lock wait time-out,
// which has already waited (the desk's session waits kDeskLockWaitSeconds),
// once more.
constexpr int kUnitTries = 8;
constexpr int kLockWaitTries = 2;
// No try after a lock wait time-out starts after this much time spent on
// the unit, so that tries that each wait for a lock cannot add up: with the
// desk's lock wait the desk answers within this and one more wait.
constexpr int kRetryBudgetMs = 5000;

// Whether the server has rolled back the whole unit that failed with it.
bool IsRolledBackWhole(const SqlError& error);
// The connection dropped while the statement was under way: whether the
// server did it is not known.
bool IsConnectionLost(const SqlError& error);
// The statement never reached a server that could run it (no connection,
// or a cluster node that has left its cluster).
bool IsNotRun(const SqlError& error);
// kUnitTries, or kLockWaitTries after a lock wait time-out.
int UnitTries(const SqlError& error);
// Whether a unit that failed with `error` on try `attempt` is tried again.
bool TryAgain(const SqlError& error, int attempt, const QElapsedTimer& sinceFirstTry);
// The error the operator sees when every try was rolled back.
SqlError RetriesExhausted(const SqlError& last);
// After a conflict with a booking another node of a cluster committed
// first: waits until this node has applied it, so that the next try sees it
// (the first run of the same booking key, the ticket already used) instead
// of conflicting with it again. Nothing on a single server.
void CatchUpBeforeRetry(const SqlError& error, QSqlDatabase db);
// A short random pause before try `nextTry`, longer for later tries, so that
// desks that collided do not collide again.
void PauseBeforeRetry(int nextTry);

// Runs the unit again while the server rolls it back whole, up to UnitTries;
// any other error reaches the caller at once, unchanged.
template <typename Unit> auto RunRetried(Unit&& unit) -> decltype(unit())
{
    QElapsedTimer sinceFirstTry;
    sinceFirstTry.start();
    for (int attempt = 1;; ++attempt) {
        try {
            return unit();
        } catch (const SqlError& error) {
            if (!IsRolledBackWhole(error))
                throw;
            if (!TryAgain(error, attempt, sinceFirstTry))
                throw RetriesExhausted(error);
        }
        PauseBeforeRetry(attempt + 1);
    }
}

// ExecSql of one statement or procedure call in autocommit, as a retried unit.
void ExecSqlRetried(const QString& statement, QSqlDatabase db = MainConnection());
