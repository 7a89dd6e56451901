#pragma once

#include "core/tabledump.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The proposed file name of a dump: the database box's text as typed, the
// date as yyyymmdd and ".sql".
QString ProposedDumpName(const QString& databaseBox, const QDate& today);

// DELETE FROM and INSERT INTO statements of every table of the connection's
// database, Latin-2 with CR LF; the file is replaced only by a whole dump.
void WriteMaintenanceDump(QSqlDatabase db, const QString& fileName, const DumpProgress& progress);
