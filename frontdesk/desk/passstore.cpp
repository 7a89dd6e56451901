#include "desk/passstore.h"

#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/textfields.h"

#include <QSqlQuery>

void GrantPass(int product, int guest, const QString& user, QSqlDatabase db)
{
    ExecSqlRetried(
        QStringLiteral("CALL sp_termek_elad(%1,%2,%3);").arg(product).arg(guest).arg(QuoteSql(user)), db);
}

int SellPass(int product, int guest, const QString& user, QSqlDatabase db)
{
    GrantPass(product, guest, user, db);
    // The sale's own order and movement, read on this connection: another
    // desk's sale at the same moment cannot take their place.
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT @ovix_rendeles, @ovix_mozgas;"), db);
    const bool found = q.next();
    const int order = found ? q.value(0).toInt() : 0;
    const int movement = found ? q.value(1).toInt() : 0;
    ExecSqlRetried(QStringLiteral("CALL sp_kasszaadmozgas(%1);").arg(movement), db);
    return order;
}

QList<int> EveryGuest(QSqlDatabase db)
{
    QList<int> guests;
    // The cash-sale guest is listed too, but takes no pass.
    QSqlQuery everyone = OpenQuery(
        QStringLiteral("SELECT ugyfel FROM vw_ugyfel WHERE ugyfel NOT IN (SELECT kasszaugyfel FROM beallit "
                       "WHERE kasszaugyfel IS NOT NULL);"),
        db);
    while (everyone.next())
        guests.append(everyone.value(0).toInt());
    return guests;
}

void DeletePassesOfType(int ticketType, QSqlDatabase db)
{
    ExecSql(QStringLiteral("DELETE FROM ugyfel_jegy WHERE jegy = %1;").arg(ticketType), db);
}

QDate PassExpiryOrToday(int pass, QSqlDatabase db)
{
    return SqlDateTime(
               QStringLiteral(
                   "SELECT IFNULL((SELECT lejarat FROM ugyfel_jegy WHERE ugyfel_jegy = %1), CURDATE());")
                   .arg(pass),
               QDateTime(), db)
        .date();
}

void SetPassExpiry(int pass, const QDate& expiry, QSqlDatabase db)
{
    ExecSql(QStringLiteral("UPDATE ugyfel_jegy SET lejarat = %1 WHERE ugyfel_jegy = %2;")
                .arg(DateToSql(false, expiry))
                .arg(pass),
            db);
}

void DeletePassRow(int pass, QSqlDatabase db)
{
    ExecSql(QStringLiteral("DELETE FROM ugyfel_jegy WHERE ugyfel_jegy = %1;").arg(pass), db);
}

void InsertGeneratedCards(QSqlDatabase db)
{
    for (int i = FirstGeneratedCard; i < EndOfGeneratedCards; ++i) {
        const QString code = QString::number(i);
        // Digits only: the card goes in as a number.
        ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya) values (%1);").arg(code + Ean8CheckDigit(code)),
                db);
    }
}
