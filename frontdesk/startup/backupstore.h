#pragma once

#include "core/connection.h"
#include "core/errors.h"
#include "core/tabledump.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The three backups of the front desk: the exit dump, the table dump of a
// listed database (plain or zipped) and the full dump by the external dump
// program. No widgets; the windows show the progress and the errors. The exit
// dump's call is on the face, startup/startupwindows.h.

// SavePath + "/rozorav-" + yyyy-mm-dd + ".sql".
QString ExitDumpPath(const QString& savePath, const QDate& today);

// The name proposed by the backup save dialogs: database-yyyy-mm-dd-hh-nn-ss.
QString ProposedBackupName(const QString& database, const QDateTime& now);

// A failure while packing the dump into its zip archive.
class ArchiveError : public OvixError
{
public:
    using OvixError::OvixError;
};

// The table dump of the database of `params` on a connection of its own. A
// name ending in ".zip" (any letter case) gets the SQL text beside it under
// ".sql", packed at maximum compression into the ".zip" and removed; the
// archive is built under a unique name, owner-only, and put in place when
// complete, its entry name marked as UTF-8. Throws
// SqlError when the server refuses the connection (no file is written),
// ArchiveError when packing fails (the ".sql" then stays).
void WriteTableDump(const ConnectionParams& params, const QString& chosenName, const DumpProgress& progress);

// The dump program to start: the setting when given, otherwise mariadb-dump
// or mysqldump found on PATH (empty text when neither is there).
QString DumpProgramPath(const QString& setting);

// The full dump of the database of `params` into `fileName` by the external
// dump program, started without a shell: tables, rows, routines and
// triggers, read in one snapshot. The password reaches it through a private
// option file (owner-only, removed afterwards), never through its command
// line, and so do the TLS settings of `params`, after the server and its
// certificate passed the desk's own check (CheckServerTls). `waiting` runs
// while the program works. The program writes an owner-only file created
// under a unique name beside `fileName`, which replaces it only when the
// program succeeded. Throws OvixError with the program's own message when it
// fails or cannot be started, SqlError when the TLS check refuses the server.
void RunFullDump(const QString& program, const ConnectionParams& params, const QString& fileName,
                 const std::function<void()>& waiting);
