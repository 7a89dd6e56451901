#include "core/booking.h"

#include "core/errors.h"
#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Tries of a unit whose connection dropped: the first and one more, on the
// connection the client library makes again.
constexpr int kLostConnectionTries = 2;

// Keys of units whose outcome stayed unknown, by the unit's call without the
// key.
QHash<QString, QString>& PendingKeys()
{
    static QHash<QString, QString> keys;
    return keys;
}

std::function<void(bool)>& WaitHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

class Waiting
{
public:
    Waiting()
    {
        if (WaitHandler())
            WaitHandler()(true);
    }
    ~Waiting()
    {
        if (WaitHandler())
            WaitHandler()(false);
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

QSqlRecord CallOnce(const QString& procedure, const QString& key, const QStringList& arguments,
                    QSqlDatabase db)
{
    QSqlQuery q =
        OpenQuery(QStringLiteral("CALL %1(%2);")
                      .arg(procedure, (QStringList{QuoteSql(key)} + arguments).join(QLatin1Char(','))),
                  db);
    if (!q.next())
        throw SqlError(QStringLiteral("A(z) %1 eljárás nem adott választ.").arg(procedure), 0);
    return q.record();
}

SqlError UnknownOutcome(const SqlError& error)
{
    return error.retold(QStringLiteral(
        "Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért nem tudni, hogy a művelet megtörtént-e. "
        "Ha a kiszolgáló újra elérhető, ismételje meg ugyanezt a műveletet: ami már megtörtént, azt a "
        "program nem rögzíti még egyszer."));
}

} // namespace

QString NewBookingKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace {

// The retries and the outcome of a booking unit (see Book).
QSqlRecord RunBooking(const QString& unitText, const std::function<QSqlRecord(const QString& key)>& unit,
                      QSqlDatabase db)
{
    const QString key = PendingKeys().value(unitText, NewBookingKey());
    const Waiting waiting;
    QElapsedTimer sinceFirstTry;
    sinceFirstTry.start();
    bool outcomeUnknown = false;
    int lostTries = 0;
    for (int attempt = 1;; ++attempt) {
        try {
            const QSqlRecord answer = unit(key);
            PendingKeys().remove(unitText);
            return answer;
        } catch (const SqlError& error) {
            if (IsConnectionLost(error)) {
                outcomeUnknown = true;
                PendingKeys().insert(unitText, key);
                if (++lostTries < kLostConnectionTries)
                    continue;
                throw UnknownOutcome(error);
            }
            // The server is still out of reach, or the first run still
            // holds its key: the first run may have done it.
            if (outcomeUnknown && (IsNotRun(error) || error.serverCode() == 1205))
                throw UnknownOutcome(error);
            if (IsRolledBackWhole(error) && TryAgain(error, attempt, sinceFirstTry)) {
                PauseBeforeRetry(attempt + 1);
                CatchUpBeforeRetry(error, db);
                continue;
            }
            // A definite answer: a run with this key that had committed would
            // have answered its result instead.
            PendingKeys().remove(unitText);
            if (IsRolledBackWhole(error))
                throw RetriesExhausted(error);
            throw error.withOutcome(QStringLiteral("A művelet nem történt meg, semmi sem változott."));
        }
    }
}

} // namespace

QSqlRecord Book(const QString& procedure, const QStringList& arguments, QSqlDatabase db)
{
    return RunBooking(
        procedure + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')'),
        [&](const QString& key) { return CallOnce(procedure, key, arguments, db); }, db);
}

QSqlRecord BookInTransaction(const QString& unitText,
                             const std::function<QSqlRecord(const QString& key)>& unit, QSqlDatabase db)
{
    return RunBooking(
        unitText,
        [&](const QString& key) {
            try {
                const QSqlRecord answer = unit(key);
                ExecSql(QStringLiteral("COMMIT;"), db);
                return answer;
            } catch (const SqlError& error) {
                // A lost connection took the transaction with it on the server.
                if (!IsConnectionLost(error)) {
                    try {
                        ExecSql(QStringLiteral("ROLLBACK;"), db);
                    } catch (const SqlError&) {
                        // The server ends the transaction with the connection.
                    }
                }
                throw;
            }
        },
        db);
}

bool TakeBookingKey(const QString& key, const QString& operation, QSqlDatabase db)
{
    ExecSql(QStringLiteral("START TRANSACTION;"), db);
    ExecSql(
        QStringLiteral("CALL sp_kulcs_foglal(%1, %2, @ovix_elso);").arg(QuoteSql(key), QuoteSql(operation)),
        db);
    return SqlInt(QStringLiteral("SELECT @ovix_elso;"), 1, db) == 1;
}

void KeepBookingResult(const QString& key, const QList<std::pair<QString, QString>>& results, QSqlDatabase db)
{
    QStringList assignments;
    for (const auto& [name, value] : results)
        assignments << QStringLiteral("@ovix_%1 = %2").arg(name, value);
    if (!assignments.isEmpty())
        ExecSql(QStringLiteral("SET %1;").arg(assignments.join(QStringLiteral(", "))), db);
    ExecSql(QStringLiteral("CALL sp_kulcs_eredmeny(%1);").arg(QuoteSql(key)), db);
}

QSqlRecord KeptBookingResult(const QString& key, QSqlDatabase db)
{
    ExecSql(QStringLiteral("CALL sp_kulcs_olvas(%1);").arg(QuoteSql(key)), db);
    QSqlQuery q =
        OpenQuery(QStringLiteral("SELECT @ovix_ugyfel AS ugyfel, @ovix_mozgas AS mozgas, @ovix_rendeles AS "
                                 "rendeles, @ovix_kassza AS kassza, @ovix_ugyfel_jegy AS ugyfel_jegy, "
                                 "@ovix_egyszeri AS egyszeri, @ovix_db AS db;"),
                  db);
    q.next();
    return q.record();
}

void AfterBooking(const QString& done, const std::function<void()>& after)
{
    try {
        after();
    } catch (const OvixError& e) {
        throw OvixError(QStringLiteral("%1 Utána hiba történt:\n%2").arg(done, e.message()));
    }
}

void SetBookingWaitHandler(std::function<void(bool)> handler)
{
    WaitHandler() = std::move(handler);
}
