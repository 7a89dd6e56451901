/*
 * Runs SQL on a QSqlDatabase connection and turns single-value results into ints, texts and
 * date-times. Every execution goes through EnsureOpen before the statement and
 * RestoreSessionAfterReconnect after it, then throws SqlError built from the query's error. The
 * scalar reads share FirstValue, which tells "no row" (the caller's default) apart from a NULL
 * first column (0, empty text or an invalid date-time). SqlValueText gives a typed driver value
 * its server text form, and SqlTextToInt and SqlTextToDateTime parse that text, so every scalar
 * read converts by the same table.
 */
#include "core/sqlexec.h"

#include "core/errors.h"
#include "core/nativehandle.h"
#include "core/sqltext.h"

#include <QSqlError>

namespace {
// An open connection is only handed to ReconnectIfLost. An invalid one throws with code 0. A
// failed open throws with the server's text when there is one, else Qt's.
void EnsureOpen(QSqlDatabase& db)
{
    if (db.isOpen()) {
        ReconnectIfLost(db);
        return;
    }
    if (!db.isValid())
        throw SqlError(QStringLiteral("Nincs adatbázis kapcsolat."), 0);
    if (!db.open()) {
        const QSqlError err = db.lastError();
        throw SqlError(err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                       err.nativeErrorCode().toInt());
    }
}

// The native code is text; toInt gives 0 when it is not a number.
[[noreturn]] void Raise(const QSqlQuery& q)
{
    const QSqlError err = q.lastError();
    throw SqlError(err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                   err.nativeErrorCode().toInt());
}

// First column of the first row; nullopt-like: `found` false when no row.
QVariant FirstValue(const QString& query, QSqlDatabase db, bool& found)
{
    // Only the first row is read; the rest of the forward-only result is dropped with the query.
    QSqlQuery q = OpenQuery(query, db);
    found = q.next();
    return found ? q.value(0) : QVariant();
}

// ok is false when the slice is not a number, so the caller can reject or zero that part.
int Part(const QString& text, int from, int length, bool& ok)
{
    return text.mid(from, length).toInt(&ok);
}
} // namespace

QSqlQuery OpenQuery(const QString& query, QSqlDatabase db)
{
    EnsureOpen(db);
    QSqlQuery q(db);
    // Rows can only be stepped through forward with next(), which is all the callers do.
    q.setForwardOnly(true);
    const bool ok = q.exec(query);
    // This runs before the result is checked, so it follows a failed statement as well as a good
    // one.
    RestoreSessionAfterReconnect(db);
    if (!ok)
        Raise(q);
    return q;
}

void ReadLaterResults(const QSqlDatabase& db)
{
    // Qt's driver stores the first result whole on the client, so the later
    // ones are read from the connection without touching it.
    MYSQL* mysql = NativeMysqlHandle(db);
    // Without a native MySQL handle there is nothing to read, and it returns quietly.
    if (!mysql)
        return;
    while (mysql_more_results(mysql)) {
        if (mysql_next_result(mysql) > 0)
            throw SqlError(QString::fromUtf8(mysql_error(mysql)), static_cast<int>(mysql_errno(mysql)));
        // A statement with no row set gives a null result and a field count of 0. A null result
        // with columns means the read itself failed.
        if (MYSQL_RES* result = mysql_store_result(mysql))
            mysql_free_result(result);
        else if (mysql_field_count(mysql) > 0)
            throw SqlError(QString::fromUtf8(mysql_error(mysql)), static_cast<int>(mysql_errno(mysql)));
    }
}

void ExecSql(const QString& statement, QSqlDatabase db)
{
    // A blank statement opens nothing and sends nothing.
    if (statement.trimmed().isEmpty())
        return;
    EnsureOpen(db);
    QSqlQuery q(db);
    // Unlike OpenQuery, the text has its escaped \r\n pairs turned into real line breaks first.
    const bool ok = q.exec(UnescapeCrLf(statement));
    RestoreSessionAfterReconnect(db);
    if (!ok)
        Raise(q);
}

QString SqlValueText(const QVariant& v)
{
    // A NULL number arrives as a typed null, whose toString() would be "0".
    if (v.isNull())
        return QString(QLatin1String(""));
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v.toString();
    }
}

int SqlTextToInt(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are allowed: " 42 " gives 42. Text that is not a whole integer, such as
    // "4.5" or "", gives 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QDateTime SqlTextToDateTime(const QString& text)
{
    QDate date;
    QTime time(0, 0);
    // At least ten characters are needed for "yyyy-mm-dd"; shorter text yields no date. The time
    // is read from position 11 only when eight or more characters follow.
    if (text.length() > 9) {
        bool okY = false, okM = false, okD = false;
        const int y = Part(text, 0, 4, okY), m = Part(text, 5, 2, okM), d = Part(text, 8, 2, okD);
        if (okY && okM && okD && y > 0 && m > 0 && d > 0)
            date = QDate(y, m, d);
        const QString t = text.mid(11);
        if (t.length() > 7) {
            bool okH = false, okN = false, okS = false;
            int h = Part(t, 0, 2, okH), n = Part(t, 3, 2, okN), s = Part(t, 6, 2, okS);
            // A bad part becomes 0 instead of dropping the time: "12:75:30" gives 12:00:30.
            if (!okH || h >= 24 || h < 0)
                h = 0;
            if (!okN || n >= 60 || n < 0)
                n = 0;
            if (!okS || s >= 60 || s < 0)
                s = 0;
            time = QTime(h, n, s);
        }
    }
    // A zero date such as "0000-00-00 00:00:00" fails the y > 0 test and comes back as an invalid
    // QDateTime.
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

int SqlInt(const QString& query, int defaultValue, QSqlDatabase db)
{
    bool found = false;
    const QVariant v = FirstValue(query, db, found);
    if (!found)
        return defaultValue;
    // A NULL column gives 0 whatever the default, which only stands for "no row".
    if (v.isNull())
        return 0;
    return SqlTextToInt(SqlValueText(v));
}

QString SqlStr(const QString& query, const QString& defaultValue, QSqlDatabase db)
{
    bool found = false;
    const QVariant v = FirstValue(query, db, found);
    if (!found)
        return defaultValue;
    if (v.isNull())
        return QString(QLatin1String(""));
    return SqlValueText(v);
}

QDateTime SqlDateTime(const QString& query, const QDateTime& defaultValue, QSqlDatabase db)
{
    bool found = false;
    const QVariant v = FirstValue(query, db, found);
    if (!found)
        return defaultValue;
    if (v.isNull())
        return QDateTime();
    return SqlTextToDateTime(SqlValueText(v));
}

int NextId(const QString& column, const QString& table, QSqlDatabase db)
{
    // On an empty table MAX is NULL, SqlInt returns 0, and the result is 1.
    const QString t = table.isEmpty() ? column : table;
    return SqlInt(QStringLiteral("SELECT MAX(%1) AS maxid FROM %2;").arg(column, t), 0, db) + 1;
}

QString NameById(const QString& table, int key, const QString& defaultValue, QSqlDatabase db)
{
    // The table name is also the key column, and its "_nev" column the name: table "x" with key 5
    // gives "SELECT x_nev FROM x WHERE x=5;".
    return SqlStr(QStringLiteral("SELECT %1_nev FROM %1 WHERE %1=%2;").arg(table).arg(key), defaultValue, db);
}

QString NameByCode(const QString& key, const QString& table, const QString& defaultValue, QSqlDatabase db)
{
    // Full quoting: with quote doubling alone a key ending in a backslash
    // would escape the closing quote.
    return SqlStr(QStringLiteral("SELECT %1_nev FROM %1 WHERE %1=%2;").arg(table, QuoteSql(key)),
                  defaultValue, db);
}
