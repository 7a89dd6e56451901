/*
 * Builds and runs the SQL that reads a large list in windows of rows. ListQuery::FromLines splits
 * the list's query into head, condition and sort field. A RowPlace, the key and sort value of one
 * row as literals, then becomes WHERE conditions that pick rows before the place or from it on,
 * with ORDER BY and LIMIT added. FindRow turns a ListStart into a place, ReadRowsAround and the
 * other reads fetch rows relative to a place, and PlaceOfRow takes a read row's place for the next
 * read. No state is kept between calls.
 */
#include "core/listquery.h"

#include "core/errors.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// Index of the first line whose trimmed text begins with the keyword in any letter case; -1 when
// no line does.
int LineStarting(const QStringList& lines, const QString& keyword)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().startsWith(keyword, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// Drops the keyword and one trailing semicolon: "  ORDER BY Name;" with length 8 gives "Name".
QString ClauseBody(const QString& line, int keywordLength)
{
    QString body = line.trimmed().mid(keywordLength).trimmed();
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    return body.trimmed();
}

// A value read back from the server, as a literal the server compares the
// way it sorted it.
QString Literal(const QVariant& value)
{
    // NULL is written bare, so FromPlace and BeforePlace can spot a NULL sort value by comparing
    // the literal with "NULL".
    return value.isNull() ? QStringLiteral("NULL") : QuoteSql(SqlValueText(value));
}

QString Where(const ListQuery& q, const QString& extra = QString())
{
    if (extra.isEmpty())
        return QStringLiteral(" WHERE ") + q.condition;
    // The list's own condition is bracketed so that an OR inside it cannot swallow the extra
    // condition.
    return QStringLiteral(" WHERE (%1) AND %2").arg(q.condition, extra);
}

QString OrderBy(const ListQuery& q, bool descending = false)
{
    const QLatin1String direction(descending ? " DESC" : "");
    if (!q.tiesGoByKey)
        return QStringLiteral("ORDER BY ") + q.sortField + direction;
    // The direction applies to both fields, so a descending read walks the exact reverse order, as
    // in "ORDER BY Name DESC, Id DESC".
    return QStringLiteral("ORDER BY %1%3, %2%3").arg(q.sortField, q.keyField, direction);
}

// The rows at or after the place (after it only, unless `inclusive`).
QString FromPlace(const ListQuery& q, const RowPlace& p, bool inclusive)
{
    const QString& s = q.sortField;
    const QString& k = q.keyField;
    const QLatin1String compare(inclusive ? ">=" : ">");
    // A place with a NULL sort value lies among the NULL rows, which sort first; rows after it are
    // the NULL rows with a later key and every row with a sort value.
    if (p.sort == QLatin1String("NULL"))
        return QStringLiteral("((%1 IS NULL AND %2 %3 %4) OR %1 IS NOT NULL)").arg(s, k, compare, p.key);
    // Without ties the sort value alone orders the rows, so the key takes no part.
    if (!q.tiesGoByKey)
        return QStringLiteral("(%1 %2 %3)").arg(s, compare, p.sort);
    return QStringLiteral("(%1 > %2 OR (%1 = %2 AND %3 %4 %5))").arg(s, p.sort, k, compare, p.key);
}

// The rows before the place.
QString BeforePlace(const ListQuery& q, const RowPlace& p)
{
    const QString& s = q.sortField;
    const QString& k = q.keyField;
    // NULL rows sort first, so every one of them comes before a place that has a sort value.
    if (p.sort == QLatin1String("NULL"))
        return QStringLiteral("(%1 IS NULL AND %2 < %3)").arg(s, k, p.key);
    if (!q.tiesGoByKey)
        return QStringLiteral("(%1 IS NULL OR %1 < %2)").arg(s, p.sort);
    return QStringLiteral("(%1 IS NULL OR %1 < %2 OR (%1 = %2 AND %3 < %4))").arg(s, p.sort, k, p.key);
}

QString Limit(int rows, int offset = 0)
{
    // Limit(50, 100) gives " LIMIT 50 OFFSET 100;" and a zero offset leaves OFFSET out; the
    // semicolon ends each statement built here.
    return offset > 0 ? QStringLiteral(" LIMIT %1 OFFSET %2;").arg(rows).arg(offset)
                      : QStringLiteral(" LIMIT %1;").arg(rows);
}

// Appends to `rows` rather than replacing them, so the rows from the place can follow the rows
// above it; the record names the columns even when no row comes back.
QSqlRecord ReadRows(QSqlDatabase db, const QString& sql, ListRows& rows)
{
    QSqlQuery q = OpenQuery(sql, db);
    const QSqlRecord record = q.record();
    const int columns = record.count();
    while (q.next()) {
        ListRow values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column)
            values << q.value(column);
        rows << values;
    }
    return record;
}

// The key and sort value of the first row that meets the condition, in the
// list's order.
std::optional<RowPlace> FirstPlaceWhere(QSqlDatabase db, const ListQuery& q, const QString& condition,
                                        bool ordered = true)
{
    // Only the key and sort field are selected, from q.from, so the head's column list takes no
    // part.
    QSqlQuery r = OpenQuery(
        QStringLiteral("SELECT %1, %2 %3%4 %5 LIMIT 1;")
            .arg(q.keyField, q.sortField, q.from, Where(q, condition), ordered ? OrderBy(q) : QString()),
        db);
    if (!r.next())
        return std::nullopt;
    return RowPlace{Literal(r.value(0)), Literal(r.value(1))};
}

// A number's text holds digits, signs, a point and an exponent only.
bool CanBeginNumber(const QString& prefix)
{
    static const QRegularExpression numberText(QStringLiteral("^[0-9eE.+-]*$"));
    return numberText.match(prefix).hasMatch();
}

} // namespace

std::optional<RowPlace> FindRow(QSqlDatabase db, const ListQuery& q, const ListStart& start)
{
    switch (start.at) {
    case ListStart::At::First:
        return std::nullopt;
    case ListStart::At::Key:
        // One row at most: no order, which would let the server walk the
        // sort index in search of a key the list does not hold.
        if (start.key.isNull())
            return std::nullopt;
        return FirstPlaceWhere(db, q, QStringLiteral("(%1 = %2)").arg(q.keyField, Literal(start.key)), false);
    case ListStart::At::Beginning:
        // On a numeric field a prefix such as "ab" cannot begin any number, so no query runs; "12"
        // or "-1.5e" still may.
        if (start.fieldIsNumber && !CanBeginNumber(start.prefix))
            return std::nullopt;
        // A text the field cannot be compared with finds nothing.
        try {
            return FirstPlaceWhere(db, q, BeginsWithCondition(start.field, start.prefix));
        } catch (const SqlError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

ListQuery ListQuery::FromLines(const QStringList& lines, const QString& keyField,
                               const QStringList& uniqueFields)
{
    const int whereLine = LineStarting(lines, QStringLiteral("WHERE"));
    const int orderLine = LineStarting(lines, QStringLiteral("ORDER BY"));
    if (whereLine < 0 || orderLine < 0)
        throw OvixError(QStringLiteral("A lista lekérdezéséből hiányzik a WHERE vagy az ORDER BY sor."));
    ListQuery q;
    q.head = lines.mid(0, whereLine).join(QLatin1Char('\n'));
    // The head from its FROM word on, which other queries pair with their own column lists.
    q.from = q.head.mid(q.head.indexOf(
        QRegularExpression(QStringLiteral("\\bFROM\\b"), QRegularExpression::CaseInsensitiveOption)));
    q.condition = ClauseBody(lines[whereLine], 5);
    q.sortField = ClauseBody(lines[orderLine], 8);
    q.keyField = keyField;
    // When the sort field is the key or a unique field, no two rows tie on it and it orders the
    // rows alone.
    q.tiesGoByKey = q.sortField != keyField && !uniqueFields.contains(q.sortField);
    return q;
}

OpenedRows ReadRowsAround(QSqlDatabase db, const ListQuery& q, const std::optional<RowPlace>& place, int rows,
                          int above)
{
    OpenedRows opened;
    QSqlRecord record;
    int before = 0;
    if (!place) {
        // Without a place the read starts at the list's first row, so countFrom stays empty.
        record = ReadRows(db, q.head + Where(q) + QLatin1Char(' ') + OrderBy(q) + Limit(rows), opened.rows);
    } else {
        // The rows above come first, already in list order; the rows from the place on are then
        // appended after them.
        opened.rows = ReadRowsBefore(db, q, *place, std::nullopt, above);
        before = int(opened.rows.size());
        record = ReadRows(
            db, q.head + Where(q, FromPlace(q, *place, true)) + QLatin1Char(' ') + OrderBy(q) + Limit(rows),
            opened.rows);
        // Set when some row lies at or after the place.
        opened.found = opened.rows.size() > before;
    }
    // Fewer than `rows` read from the place on means the list ends there.
    opened.endRead = opened.rows.size() - before < rows;
    // With 3 rows above and none from the place on, current is 2, the last row; an empty read
    // gives -1.
    opened.current = opened.rows.isEmpty() ? -1 : std::min(before, int(opened.rows.size()) - 1);
    opened.keyColumn = record.indexOf(q.keyField);
    opened.sortColumn = record.indexOf(q.sortField);
    // As many rows above as asked for: more may precede them.
    if (place && before >= above && !opened.rows.isEmpty())
        opened.countFrom = PlaceOfRow(opened.rows.first(), opened.keyColumn, opened.sortColumn);
    return opened;
}

OpenedRows ReadOpeningRows(QSqlDatabase db, const ListQuery& q, const ListStart& start, int rows, int above)
{
    return ReadRowsAround(db, q, FindRow(db, q, start), rows, above);
}

ListRows ReadRowsAfter(QSqlDatabase db, const ListQuery& q, const RowPlace& after, int rows)
{
    ListRows read;
    ReadRows(db, q.head + Where(q, FromPlace(q, after, false)) + QLatin1Char(' ') + OrderBy(q) + Limit(rows),
             read);
    return read;
}

ListRows ReadRowsBefore(QSqlDatabase db, const ListQuery& q, const RowPlace& before,
                        const std::optional<RowPlace>& from, int rows)
{
    ListRows read;
    // No query runs when no row is asked for.
    if (rows <= 0)
        return read;
    QString condition = BeforePlace(q, before);
    // `from` bounds the rows from below: only rows at or after it and before `before` are read.
    if (from)
        condition += QStringLiteral(" AND ") + FromPlace(q, *from, true);
    // Read in reverse order so LIMIT keeps the rows nearest the place, then turned back into list
    // order.
    ReadRows(db, q.head + Where(q, condition) + QLatin1Char(' ') + OrderBy(q, true) + Limit(rows), read);
    std::reverse(read.begin(), read.end());
    return read;
}

ListRows ReadRowsAt(QSqlDatabase db, const ListQuery& q, const std::optional<RowPlace>& from, int offset,
                    int rows)
{
    ListRows read;
    // The offset counts from `from` when given, otherwise from the list's first row.
    const QString where = from ? Where(q, FromPlace(q, *from, true)) : Where(q);
    ReadRows(db, q.head + where + QLatin1Char(' ') + OrderBy(q) + Limit(rows, offset), read);
    return read;
}

ListCount CountList(QSqlDatabase db, const ListQuery& q, const std::optional<RowPlace>& from)
{
    // CASE yields NULL for rows not before `from` and COUNT skips NULL, so one statement counts
    // both.
    const QString before =
        from ? QStringLiteral(", COUNT(CASE WHEN %1 THEN 1 END)").arg(BeforePlace(q, *from)) : QString();
    QSqlQuery r = OpenQuery(QStringLiteral("SELECT COUNT(*)%1 %2%3;").arg(before, q.from, Where(q)), db);
    ListCount count;
    if (r.next()) {
        count.rows = r.value(0).toInt();
        count.before = from ? r.value(1).toInt() : 0;
    }
    return count;
}

RowPlace PlaceOfRow(const ListRow& row, int keyColumn, int sortColumn)
{
    // QList::value gives a null QVariant for a column index out of range, which then reads as
    // NULL.
    return {Literal(row.value(keyColumn)), Literal(row.value(sortColumn))};
}
