/*
 * Holds the guest register's SQL: the list statements as select, where and order lines, WHERE
 * bodies for the search and chooser boxes, and single-value lookups and updates keyed by ugyfel.
 * Deletion happens in two stages. MarkGuestDeleted and RestoreGuest flip torolve between 'I' and
 * 'N', and RemoveGuestForGood deletes the row itself. Keys are inserted with %1 directly, while
 * texts go through QuoteSql.
 */
#include "common/gueststore.h"

#include "core/querytext.h"
#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

QStringList GuestListSql()
{
    return {QStringLiteral("SELECT * FROM vw_ugyfel"), QStringLiteral("WHERE ugyfel>0"),
            QStringLiteral("ORDER BY kartya;")};
}

QString GuestKeyField()
{
    return QStringLiteral("ugyfel");
}

QStringList GuestUniqueFields()
{
    return {QStringLiteral("kartya")};
}

QString GuestSearchFields()
{
    return QStringLiteral("ugyfel_nev;kartya;emil");
}

QString GuestSearchCondition(const QString& text)
{
    // A blank search falls back to the positive-key condition. A non-blank search returns only the
    // LIKE filter, with no ugyfel > 0 part.
    if (text.trimmed().isEmpty())
        return QStringLiteral("(ugyfel > 0)");
    return LikeFilter(GuestSearchFields(), text, false);
}

QString GuestOrderField(const QString& shownField)
{
    // Only "db" is remapped, to osszes_db; every other name passes through unchanged.
    return shownField == QLatin1String("db") ? QStringLiteral("osszes_db") : shownField;
}

bool RefreshGuestTotals(QSqlDatabase db)
{
    try {
        ExecSqlRetried(QStringLiteral("CALL sp_osszes_db_frissit();"), db);
        return true;
    } catch (const SqlError& error) {
        // Rows held by a long booking (the pass for everyone) must not keep
        // the list from opening: the totals it could not count wait for the
        // next call, and the values shown are counted anyway.
        if (!IsRolledBackWhole(error))
            throw;
        // False tells the caller that some totals may be stale; the list still opens.
        return false;
    }
}

QStringList PassListSql(int guestKey)
{
    // The >= comparison keeps passes that expire today.
    return {QStringLiteral("SELECT * FROM vw_ugyfel_jegy"),
            QStringLiteral("WHERE (ugyfel = %1) AND (lejarat >= CURDATE())").arg(guestKey),
            QStringLiteral("ORDER BY 1;")};
}

QString GuestCard(int guestKey, QSqlDatabase db)
{
    // An unknown key yields the empty default.
    return SqlStr(QStringLiteral("SELECT kartya FROM ugyfel WHERE ugyfel = %1;").arg(guestKey), QString(),
                  db);
}

int GuestByCard(const QString& card, QSqlDatabase db)
{
    // A blank or all-space card returns 0 before any query, so a guest saved with an empty card is
    // never found this way.
    if (card.trimmed().isEmpty())
        return 0;
    // The plain comparison uses the index; BINARY keeps the match exact.
    return SqlInt(QStringLiteral("SELECT ugyfel FROM ugyfel WHERE kartya = %1 AND BINARY kartya = %1;")
                      .arg(QuoteSql(card)),
                  0, db);
}

int UsableOccasions(int guestKey, QSqlDatabase db)
{
    // Each pass's count is rounded before summing. For example, two passes of 2.4 give 2 + 2 = 4,
    // where the unrounded sum would be 4.8.
    return SqlInt(QStringLiteral("SELECT SUM(ROUND(db)) FROM vw_ugyfel_jegy WHERE (ugyfel = %1) AND "
                                 "(lejarat >= CURDATE());")
                      .arg(guestKey),
                  0, db);
}

void MarkGuestDeleted(int guestKey, QSqlDatabase db)
{
    // Only flags the row, so RestoreGuest can bring it back.
    ExecSql(QStringLiteral("UPDATE ugyfel SET torolve = 'I' WHERE ugyfel = %1;").arg(guestKey), db);
}

QStringList GuestChooserSql()
{
    // Same view as GuestListSql, but ordered by name.
    return {QStringLiteral("SELECT * FROM vw_ugyfel"), QStringLiteral("WHERE (ugyfel > 0)"),
            QStringLiteral("ORDER BY ugyfel_nev;")};
}

QString GuestChooserCondition(const QString& text)
{
    // The collation compares without case; typed wildcards match literally.
    return QStringLiteral("(ugyfel > 0)") +
           LikeFilter(QStringLiteral("ugyfel_nev;telefon;kartya;emil"), text, true);
}

QStringList DeletedCardsSql()
{
    // Reads the table itself and keeps only the rows flagged 'I'.
    return {QStringLiteral("SELECT ugyfel, ugyfel_nev, kartya"), QStringLiteral("FROM ugyfel"),
            QStringLiteral("WHERE torolve='I'"), QStringLiteral("ORDER BY kartya;")};
}

void RestoreGuest(int guestKey, QSqlDatabase db)
{
    ExecSql(QStringLiteral("UPDATE ugyfel SET torolve='N' WHERE ugyfel=%1;").arg(guestKey), db);
}

void RemoveGuestForGood(int guestKey, QSqlDatabase db)
{
    ExecSql(QStringLiteral("DELETE FROM ugyfel WHERE ugyfel=%1;").arg(guestKey), db);
}

QString CardHolder(const QString& card, QSqlDatabase db)
{
    // A card made by the generator has no name yet: CONCAT would give NULL.
    return SqlStr(
        QStringLiteral("SELECT CONCAT(COALESCE(ugyfel_nev,''),': ',kartya) FROM ugyfel WHERE kartya = ") +
            QuoteSql(card) + QStringLiteral(";"),
        QString(), db);
}

QString TownOfPostalCode(const QString& postalCode, QSqlDatabase db)
{
    // Exact match on irsz; an unknown code gives the empty default.
    return SqlStr(QStringLiteral("SELECT varos FROM irsz WHERE irsz = ") + QuoteSql(postalCode) +
                      QStringLiteral(";"),
                  QString(), db);
}
