#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// The upgrade of an older venue database to this release: the script holds
// only the statements the database still lacks, then the procedure script
// and the version line.

// The version in the first row of `verzio`; empty when there is no row or
// the value is NULL.
QString DatabaseVersion(QSqlDatabase db);

// Called after each check with the number of checks done so far.
using UpgradeProgress = std::function<void(int checksDone)>;

// Appends the lines of the checks whose conditions hold, then every line of
// "SQL/Ovix_proc.sql" under the program folder, then the version line.
// Throws when the names cannot be read or the procedure script is missing;
// `lines` keeps what was appended until then.
void BuildUpgradeScript(QSqlDatabase db, const QString& programDir, QStringList& lines,
                        const UpgradeProgress& progress);

// What the upgrade keeps of a venue's rows although the desk cannot work
// with it, one message per finding for the error list: movement and cash
// types whose codes the procedures write with another meaning, and card
// numbers held by several guests, which block the one-guest-per-card index.
// Nothing is changed or dropped.
QStringList UpgradeFindings(QSqlDatabase db);

// After the run: a row with this release's version when the first row's
// version is empty (an empty table included). True when one was inserted.
bool EnsureVersionRow(QSqlDatabase db);
