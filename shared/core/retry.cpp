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

int UnitTries(const SqlError& error)
{
    return error.serverCode() == kLockWaitTimeout ? kLockWaitTries : kUnitTries;
}

SqlError RetriesExhausted(const SqlError& last)
{
    return SqlError(QStringLiteral("Az adatbázis más gépek egyidejű módosításai miatt többször egymás után "
                                   "visszautasította a műveletet, ezért semmi sem változott. Kérem, "
                                   "próbálja újra."),
                    last.serverCode());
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
