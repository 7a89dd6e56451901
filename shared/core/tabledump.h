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

// The words of a dump. A new statement starts at row statementRows,
// 2 * statementRows, ..., so the first holds one row less than the others.
struct DumpStyle
{
    QByteArray emptyTable;
    QByteArray insertHead;
    QByteArray nullWord;
    int statementRows;
    // A line end after every table's inserts, also after a table without rows.
    bool lineEndAfterEveryTable;
};

// The front desk's exit dump: TRUNCATE, INSERT IGNORE, 99 then 100 rows.
DumpStyle DeskDumpStyle();
// The maintenance tool's dump: DELETE FROM, INSERT INTO, null, 49 then 50 rows.
DumpStyle MaintenanceDumpStyle();

// Writes the insert statements of one table to `out`, lines ended by CR LF,
// without a line end after the last statement. Writes nothing for an empty
// table. Returns the number of rows.
qint64 WriteTableInserts(QSqlDatabase db, const QString& table, QIODevice& out,
                         const DumpStyle& style = DeskDumpStyle());

// The same statements as one text.
QString TableInsertSql(QSqlDatabase db, const QString& table, const DumpStyle& style = DeskDumpStyle());

// The emptying and insert statements of every table of the connection's
// database, all read in one consistent snapshot taken before the first
// progress call. Names are quoted; a text holding ";" or "¤" is written as a
// hex literal, so a runner that ends statements there loads it whole. The
// rows are loaded with the database's insert triggers held back (the
// session variable @ovix_visszatoltes), so they come back as dumped. The
// file is its owner's alone and replaced only when the whole dump succeeded.
void DumpTablesToFile(QSqlDatabase db, const DumpProgress& progress, const QString& fileName,
                      const DumpStyle& style = DeskDumpStyle());

// Loading a dump holds back the insert triggers on its connection until the
// dump's last line. A script run that stops before it (an error in the free
// SQL window, a stopping observer) calls this, so that the connection's
// later inserts fire them again. Never throws: on a lost connection the
// session, and what it held back, is gone anyway.
void EndDumpLoading(const QSqlDatabase& db) noexcept;
