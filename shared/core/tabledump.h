#pragma once

#include <QIODevice>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// Data-only dumps that refill an existing database of the same structure.
// Rows are streamed from the server one at a time, so a table of any size is
// never held in memory; texts are written in Latin-2, the database's own
// character set.

// Called before each table (index from 0) and with (0, count) at the end; the
// front desk repaints its progress bar from here.
using DumpProgress = std::function<void(int index, int count)>;

// Writes the INSERT IGNORE statements of one table (99 rows in the first
// statement, 100 in each further one) to `out`, lines ended by CR LF, without
// a line end after the last statement. Writes nothing for an empty table.
void WriteTableInserts(QSqlDatabase db, const QString& table, QIODevice& out);

// The same statements as one text.
QString TableInsertSql(QSqlDatabase db, const QString& table);

// TRUNCATE and INSERT IGNORE statements of every table of the connection's
// database. The file is replaced only when the whole dump succeeded.
void DumpTablesToFile(QSqlDatabase db, const DumpProgress& progress, const QString& fileName);
