#pragma once

#include "admission/admissionwindows.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

// The desk's own journal: a small SQLite database in the user's data folder
// (owner-only) with what admission needs when no server answers — the cards
// and their guests, the passes with their units and expiry, the unused
// one-time tickets, the ticket types' names, the number of the venue's desks
// — and the admissions made without the server, each with its booking key,
// until they are booked. Values reach it bound, never spliced into its SQL.

// Opens (creating when missing) the journal file `path` as the Qt connection
// `name` of the calling thread, with its tables; the file is made
// owner-only. Throws OvixError in Hungarian when it cannot be opened.
QSqlDatabase OpenJournal(const QString& path, const QString& name);

// Runs `sql` on the journal with `values` bound to its "?" in order; throws
// OvixError in Hungarian when the journal refuses it.
QSqlQuery RunJournal(QSqlDatabase journal, const QString& sql, const QVariantList& values = {});

// Runs `work` in one journal transaction that also keeps the other desk
// thread's writes out (BEGIN IMMEDIATE); rolled back when it throws.
void InJournalTransaction(QSqlDatabase journal, const std::function<void()>& work);

// The states of an admission made without the server.
namespace JournalState {
inline const QString Waiting = QStringLiteral("V"); // not booked yet
inline const QString Booked = QStringLiteral("R");  // booked by the server
inline const QString Refused = QStringLiteral("E"); // the server refused it
} // namespace JournalState

// A value of the journal's settings table (empty when missing).
QString JournalSetting(QSqlDatabase journal, const QString& key);
void SetJournalSetting(QSqlDatabase journal, const QString& key, const QString& value);

// This desk's key among the venue's desks, made once for the journal.
QString JournalDeskKey(QSqlDatabase journal);
// The number of the venue's desks as the last refresh read it; 0 before.
int JournalDeskCount(QSqlDatabase journal);
// When the journal was last refreshed from the server (local time); invalid
// before the first refresh.
QDateTime JournalRefreshedAt(QSqlDatabase journal);

// Admissions made without the server that wait to be booked.
int WaitingAdmissions(QSqlDatabase journal);
// Admissions the server refused when they were booked afterwards.
int RefusedAdmissions(QSqlDatabase journal);
// The rows of the refused admissions' list, newest last.
QStringList RefusedAdmissionsSql();
