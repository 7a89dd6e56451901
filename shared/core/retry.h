#pragma once

#include "core/connection.h"
#include "core/errors.h"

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
// which has already waited (50 s by default), once more.
constexpr int kUnitTries = 8;
constexpr int kLockWaitTries = 2;

// Whether the server has rolled back the whole unit that failed with it.
bool IsRolledBackWhole(const SqlError& error);
// kUnitTries, or kLockWaitTries after a lock wait time-out.
int UnitTries(const SqlError& error);
// The error the operator sees when every try was rolled back.
SqlError RetriesExhausted(const SqlError& last);
// A short random pause before try `nextTry`, longer for later tries, so that
// desks that collided do not collide again.
void PauseBeforeRetry(int nextTry);

// Runs the unit again while the server rolls it back whole, up to UnitTries;
// any other error reaches the caller at once, unchanged.
template <typename Unit> auto RunRetried(Unit&& unit) -> decltype(unit())
{
    for (int attempt = 1;; ++attempt) {
        try {
            return unit();
        } catch (const SqlError& error) {
            if (!IsRolledBackWhole(error))
                throw;
            if (attempt >= UnitTries(error))
                throw RetriesExhausted(error);
        }
        PauseBeforeRetry(attempt + 1);
    }
}

// ExecSql of one statement or procedure call in autocommit, as a retried unit.
void ExecSqlRetried(const QString& statement, QSqlDatabase db = MainConnection());
