#include "core/booking.h"

#include "core/clusternodes.h"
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
// connection the client library makes again, and on a cluster one more for
// each further node it may move to.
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

// The result set after the answer, moved into `following`; the rest of the
// call is read, so the connection is free for the next statement while the
// caller holds it.
void TakeFollowing(QSqlQuery& q, QSqlQuery& following, const QSqlDatabase& db)
{
    while (q.nextResult()) {
        if (!q.isSelect())
            continue;
        try {
            ReadLaterResults(db);
        } catch (const SqlError&) {
            return;
        }
        following = std::move(q);
        return;
    }
}

QSqlRecord CallOnce(const QString& procedure, const QString& key, const QStringList& arguments,
                    QSqlDatabase db, QSqlQuery* following)
{
    QSqlQuery q =
        OpenQuery(QStringLiteral("CALL %1(%2);")
                      .arg(procedure, (QStringList{QuoteSql(key)} + arguments).join(QLatin1Char(','))),
                  db);
    if (!q.next())
        throw SqlError(QStringLiteral("A(z) %1 eljárás nem adott választ.").arg(procedure), 0);
    const QSqlRecord answer = q.record();
    if (following)
        TakeFollowing(q, *following, db);
    return answer;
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
// `unitText` empty: the caller keeps the key itself (a replay).
QSqlRecord RunBooking(const QString& unitText, const QString& key,
                      const std::function<QSqlRecord(const QString& key)>& unit, const QSqlDatabase& db)
{
    const auto forget = [&] {
        if (!unitText.isEmpty())
            PendingKeys().remove(unitText);
    };
    const Waiting waiting;
    QElapsedTimer sinceFirstTry;
    sinceFirstTry.start();
    bool outcomeUnknown = false;
    int lostTries = 0;
    int switches = 0;
    const int nodes = NodeCount(db);
    for (int attempt = 1;; ++attempt) {
        try {
            const QSqlRecord answer = unit(key);
            forget();
            return answer;
        } catch (const SqlError& error) {
            if (IsConnectionLost(error)) {
                outcomeUnknown = true;
                if (!unitText.isEmpty())
                    PendingKeys().insert(unitText, key);
                if (++lostTries < kLostConnectionTries + nodes - 1)
                    continue;
                throw UnknownOutcome(error);
            }
            // The node refused it unrun (it left its cluster, it is gone):
            // another node runs it with the same key.
            if (IsNotRun(error) && switches < nodes && SwitchNode(db)) {
                ++switches;
                continue;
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
            forget();
            if (IsRolledBackWhole(error))
                throw RetriesExhausted(error);
            throw error.withOutcome(QStringLiteral("A művelet nem történt meg, semmi sem változott."));
        }
    }
}

QString UnitText(const QString& procedure, const QStringList& arguments)
{
    return procedure + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')');
}

QSqlRecord BookCall(const QString& procedure, const QStringList& arguments, QSqlQuery* following,
                    QSqlDatabase db)
{
    const QString unitText = UnitText(procedure, arguments);
    return RunBooking(
        unitText, PendingKeys().value(unitText, NewBookingKey()),
        [&](const QString& key) { return CallOnce(procedure, key, arguments, db, following); }, db);
}

} // namespace

QSqlRecord Book(const QString& procedure, const QStringList& arguments, QSqlDatabase db)
{
    return BookCall(procedure, arguments, nullptr, db);
}

QSqlRecord Book(const QString& procedure, const QStringList& arguments, QSqlQuery& following, QSqlDatabase db)
{
    return BookCall(procedure, arguments, &following, db);
}

QSqlRecord BookWithKey(const QString& key, const QString& procedure, const QStringList& arguments,
                       QSqlDatabase db)
{
    return RunBooking(
        QString(), key, [&](const QString& k) { return CallOnce(procedure, k, arguments, db, nullptr); }, db);
}

QString HandOverBookingKey(const QString& procedure, const QStringList& arguments)
{
    const QString key = PendingKeys().take(UnitText(procedure, arguments));
    return key.isEmpty() ? NewBookingKey() : key;
}

QSqlRecord BookInTransaction(const QString& unitText,
                             const std::function<QSqlRecord(const QString& key)>& unit, QSqlDatabase db)
{
    return RunBooking(
        unitText, PendingKeys().value(unitText, NewBookingKey()),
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
