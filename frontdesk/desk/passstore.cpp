/*
 * Holds the SQL of the pass commands. The sale and the give-to-everyone run through the booking
 * helpers, the single-row changes through the retried statement runner, and the card generation
 * inserts one guest row per card. Values go into the statements as numbers or through QuoteSql.
 */
#include "desk/passstore.h"

#include "core/booking.h"
#include "core/errors.h"
#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/textfields.h"

#include <QSqlQuery>

int SellPass(int product, int guest, const QString& user, QSqlDatabase db)
{
    // The procedure's result row carries the new order under rendeles.
    return Book(QStringLiteral("sp_termek_vesz"),
                {QString::number(product), QString::number(guest), QuoteSql(user)}, db)
        .value(QStringLiteral("rendeles"))
        .toInt();
}

int GivePassToAll(int product, const QString& user, const GivingProgress& progress, QSqlDatabase db)
{
    // A part takes a moment, so the desk shows the progress often.
    constexpr int kPart = 500;
    const QString productText = QString::number(product);
    const auto unit = [&](const QString& key) {
        // Only the run that takes the key gives the passes; a run whose key is taken already goes
        // straight to the kept result, so the parts are not run twice.
        if (TakeBookingKey(key, QStringLiteral("mindenki"), db)) {
            const int all =
                SqlInt(QStringLiteral("SELECT COUNT(*) FROM vw_ugyfel WHERE ugyfel NOT IN (SELECT "
                                      "kasszaugyfel FROM beallit WHERE kasszaugyfel IS NOT NULL);"),
                       0, db);
            int done = 0;
            // Each call gives up to 500 guests after the key `after` and returns the next start
            // and how many it gave; a part short of 500 ends the loop. With 1200 guests the parts
            // give 500, 500 and 200; with 1000 a third part gives 0.
            for (int after = 0, given = kPart; given == kPart;) {
                QSqlQuery part = OpenQuery(
                    QStringLiteral("CALL sp_mindenki_berlet_resz(%1,%2,%3,%4);")
                        .arg(productText, QuoteSql(user), QString::number(after), QString::number(kPart)),
                    db);
                part.next();
                after = part.value(0).toInt();
                given = part.value(1).toInt();
                done += given;
                if (progress)
                    progress(done, all);
            }
            // The count is kept under "db", the field GivePassToAll reads from the result.
            KeepBookingResult(key, {{QStringLiteral("db"), QString::number(done)}}, db);
        }
        return KeptBookingResult(key, db);
    };
    return BookInTransaction(
               QStringLiteral("sp_mindenki_berlet_resz(%1,%2)").arg(productText, QuoteSql(user)), unit, db)
        .value(QStringLiteral("db"))
        .toInt();
}

void DeletePassesOfType(int ticketType, QSqlDatabase db)
{
    ExecSqlRetried(QStringLiteral("DELETE FROM ugyfel_jegy WHERE jegy = %1;").arg(ticketType), db);
}

QDate PassExpiryOrToday(int pass, QSqlDatabase db)
{
    // IFNULL covers both a missing row and an empty expiry, so the query always yields a date.
    return SqlDateTime(
               QStringLiteral(
                   "SELECT IFNULL((SELECT lejarat FROM ugyfel_jegy WHERE ugyfel_jegy = %1), CURDATE());")
                   .arg(pass),
               QDateTime(), db)
        .date();
}

void SetPassExpiry(int pass, const QDate& expiry, QSqlDatabase db)
{
    ExecSqlRetried(QStringLiteral("UPDATE ugyfel_jegy SET lejarat = %1 WHERE ugyfel_jegy = %2;")
                       .arg(DateToSql(false, expiry))
                       .arg(pass),
                   db);
}

void DeletePassRow(int pass, QSqlDatabase db)
{
    ExecSqlRetried(QStringLiteral("DELETE FROM ugyfel_jegy WHERE ugyfel_jegy = %1;").arg(pass), db);
}

void InsertGeneratedCards(QSqlDatabase db)
{
    for (int i = FirstGeneratedCard; i < EndOfGeneratedCards; ++i) {
        const QString code = QString::number(i);
        const QString card = code + Ean8CheckDigit(code);
        try {
            // Digits only: the card goes in as a number.
            ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya) values (%1);").arg(card), db);
        } catch (const SqlError& e) {
            // i - FirstGeneratedCard counts the cards already inserted: a failure at 3212203
            // reports two made.
            throw e.withOutcome(QStringLiteral("%1 új kártya elkészült, a(z) %2 és az utána következők nem.")
                                    .arg(i - FirstGeneratedCard)
                                    .arg(card));
        }
    }
}
