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

QSqlRecord CallOnce(const QString& procedure, const QString& key, const QStringList& arguments, QSqlDatabase db)
{
    QSqlQuery q = OpenQuery(
        QStringLiteral("CALL %1(%2);").arg(procedure, (QStringList{QuoteSql(key)} + arguments).join(QLatin1Char(','))),
        db);
    if (!q.next())
        throw SqlError(QStringLiteral("A(z) %1 eljárás nem adott választ.").arg(procedure), 0);
    return q.record();
}

SqlError UnknownOutcome(const SqlError& error)
{
    return error.retold(QStringLiteral(
        "Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért nem tudni, hogy a művelet megtörtént-e. "
        "Ha a kiszolgáló újra elérhető, ismételje meg ugyanezt a műveletet: ami már megtörtént, azt a program "
        "nem rögzíti még egyszer."));
}

} // namespace

QString NewBookingKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QSqlRecord Book(const QString& procedure, const QStringList& arguments, QSqlDatabase db)
{
    const QString unit = procedure + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString key = PendingKeys().value(unit, NewBookingKey());
    const Waiting waiting;
    QElapsedTimer sinceFirstTry;
    sinceFirstTry.start();
    bool outcomeUnknown = false;
    int lostTries = 0;
    for (int attempt = 1;; ++attempt) {
        try {
            const QSqlRecord answer = CallOnce(procedure, key, arguments, db);
            PendingKeys().remove(unit);
            return answer;
        } catch (const SqlError& error) {
            if (IsConnectionLost(error)) {
                outcomeUnknown = true;
                PendingKeys().insert(unit, key);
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
                continue;
            }
            // A definite answer: a run with this key that had committed would
            // have answered its result instead.
            PendingKeys().remove(unit);
            if (IsRolledBackWhole(error))
                throw RetriesExhausted(error);
            throw error.withOutcome(QStringLiteral("A művelet nem történt meg, semmi sem változott."));
        }
    }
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
