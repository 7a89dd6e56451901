#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// The rules of the free SQL window: what a text is, how a script runs, and
// how a cell of a table opened for editing is written back.

// A text whose trimmed, upper-cased form begins with SELECT or SHOW runs as
// one query with a result.
bool IsQueryText(const QString& sql);

// The text up to (not including) its first ";": what "Eredmény" opens.
QString FirstStatementText(const QString& text);

// The table named by a first line that begins with "table" in any letter
// case: the second ":"-separated part, trimmed. Nothing for other texts.
std::optional<QString> TableModeName(const QStringList& lines);

// The query that opens a table for editing.
QString OpenTableSql(const QString& table);

// Called before each line (from 0) of a script run.
using ScriptLineReached = std::function<void(int index)>;

// Runs the lines statement by statement: a trimmed line beginning with
// "delimiter" (lower case) sets the delimiter to its second word; a statement
// ends on a line whose trimmed text ends with the delimiter (statements that
// share a line are sent together). Stops at the first failing statement (a
// later statement of such a line included, and one holding text the
// database cannot store) and returns the message; the statements before it
// stay executed. Lines left without a closing delimiter are not run.
// `executed`, when given, counts the statements sent that the server took.
std::optional<QString> RunScriptUntilError(const QStringList& lines, QSqlDatabase db = MainConnection(),
                                           const ScriptLineReached& lineReached = {},
                                           int* executed = nullptr);

// A table opened for editing: its name, its field names and the columns that
// find one row (the primary key, or every column when it has none).
struct EditedTable
{
    QString name;
    QStringList fields;
    QStringList keyFields;
    // Columns whose empty text means NULL (everything but texts).
    QList<bool> emptyIsNull;
};

EditedTable DescribeEditedTable(const QString& table, QSqlDatabase db = MainConnection());

// Writes one cell of the row whose current values are `row` (in field order).
// Every value is quoted; an empty text is NULL in a column that is not text.
// Throws SqlError with the server's message, OvixError for text the column
// cannot hold.
void WriteTableCell(const EditedTable& table, const QList<QVariant>& row, int column, const QString& text,
                    QSqlDatabase db = MainConnection());

// Writes the lines as UTF-8, replacing the file only when the whole text was written.
void WriteSqlFile(const QString& path, const QStringList& lines);
