#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The reads of a list too large to read whole, in windows of rows in the
// list's order. They take no state but what they are handed, so the
// interface and a background thread run them alike, each on its connection.

// A list's query as the lines of DataSet: a head "SELECT ... FROM ...", a line
// "WHERE condition" and a line "ORDER BY field;" of one field. Rows tie on a
// sort field that is not unique; the key field, which tells rows apart, then
// orders them, so every read sees one order. NULL sorts first.
struct ListQuery
{
    QString head;
    QString from;
    QString condition;
    QString sortField;
    QString keyField;
    bool tiesGoByKey = true;

    // Throws OvixError when the lines lack the WHERE or ORDER BY line.
    static ListQuery FromLines(const QStringList& lines, const QString& keyField,
                               const QStringList& uniqueFields);
};

using ListRow = QList<QVariant>;
using ListRows = QList<ListRow>;

// A row's place in the list's order: its key and sort value as literals the
// server compares the way it sorted them.
struct RowPlace
{
    QString key;
    QString sort;
};

// Where a read starts.
struct ListStart
{
    enum class At { First, Key, Beginning };
    At at = At::First;
    QVariant key;   // At::Key: the row of this key
    QString field;  // At::Beginning: the first row whose field
    QString prefix; // begins with the prefix, ignoring case
    bool fieldIsNumber = false;
};

// The first rows of a list read to stand on one of them.
struct OpenedRows
{
    ListRows rows;
    int keyColumn = -1;
    int sortColumn = -1;
    // The row to stand on: the one asked for, else the first; -1 when the
    // list is empty.
    int current = -1;
    bool found = false;
    // Rows before the first one read, when there are any: they are yet to be
    // counted.
    std::optional<RowPlace> countFrom;
    // No row follows the last one read.
    bool endRead = false;
};

// The place of the row asked for, if the list holds one; none for
// At::First. A text the field cannot be compared with finds nothing.
std::optional<RowPlace> FindRow(QSqlDatabase db, const ListQuery& query, const ListStart& start);
// The rows around the place, `above` of them above it when there are as
// many, and `rows` from it on; the first `rows` rows without a place.
OpenedRows ReadRowsAround(QSqlDatabase db, const ListQuery& query, const std::optional<RowPlace>& place,
                          int rows, int above);
// Both of the above.
OpenedRows ReadOpeningRows(QSqlDatabase db, const ListQuery& query, const ListStart& start, int rows,
                           int above);

// Rows that follow `after` (or precede `before`, in the list's order), at
// most `rows`; none of them before `from` when given.
ListRows ReadRowsAfter(QSqlDatabase db, const ListQuery& query, const RowPlace& after, int rows);
ListRows ReadRowsBefore(QSqlDatabase db, const ListQuery& query, const RowPlace& before,
                        const std::optional<RowPlace>& from, int rows);
// Rows from the `offset`th on (counted from `from` when given).
ListRows ReadRowsAt(QSqlDatabase db, const ListQuery& query, const std::optional<RowPlace>& from, int offset,
                    int rows);

// How many rows the list has, and how many of them come before `from`.
struct ListCount
{
    int rows = 0;
    int before = 0;
};
ListCount CountList(QSqlDatabase db, const ListQuery& query, const std::optional<RowPlace>& from);

// The place of a row read by the functions above.
RowPlace PlaceOfRow(const ListRow& row, int keyColumn, int sortColumn);
