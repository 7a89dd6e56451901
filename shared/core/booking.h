#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>

// Booking units: an admission, a one-time ticket, a payment, a pass sale, a
// cash entry, a reversal. Each is one call of a booking procedure that takes
// a key first and answers one row after its COMMIT (see the procedure
// script). The desk makes the key before the first try and sends the same key
// with every try, so that a try after an unknown outcome (the connection
// dropped while the server worked) answers what the first run made instead of
// booking again. A unit whose outcome stays unknown (the server cannot be
// reached again) keeps its key while the program runs, and the operator's
// repeat of the same unit (the same procedure with the same arguments) sends
// it again.

// Runs booking procedure `procedure` with the unit's key and `arguments`
// (SQL literals, quoted already) and returns its answer row. Tries again
// with the same key while the server rolls the unit back whole (as
// RunRetried) and once at once after the connection dropped. Throws SqlError
// in Hungarian that says what happened to the unit: our procedures'
// refusals as they are; "semmi sem változott" where the unit surely did not
// happen; that it is not known where the connection was lost and the server
// did not come back.
QSqlRecord Book(const QString& procedure, const QStringList& arguments, QSqlDatabase db = MainConnection());
// As Book, for a procedure that sends a result set after its answer row (the
// list a page shows after the booking): `following` gets that result set,
// read whole. It stays inactive when the server sent none or its read
// failed: the booking stands, and the caller reads the list itself.
QSqlRecord Book(const QString& procedure, const QStringList& arguments, QSqlQuery& following,
                QSqlDatabase db = MainConnection());

// Book with a key the caller kept (an admission made without the server,
// booked afterwards): the same tries, but the key is not kept here.
QSqlRecord BookWithKey(const QString& key, const QString& procedure, const QStringList& arguments,
                       QSqlDatabase db = MainConnection());
// The key Book would send for this unit — the one kept after an unknown
// outcome, or a new one — handed over to a caller that books the unit later
// with BookWithKey; Book forgets it.
QString HandOverBookingKey(const QString& procedure, const QStringList& arguments);

// A booking too long for one call: `unit` runs with the key in a
// transaction of the desk's own on `db`, which it must open by
// TakeBookingKey and end by KeepBookingResult; its answer is the unit's.
// `unitText` names the unit as its procedure and arguments name a call
// (the same text, the same key while the outcome is unknown). Tried again
// and told as Book says; an error inside rolls the whole unit back.
QSqlRecord BookInTransaction(const QString& unitText, const std::function<QSqlRecord(const QString& key)>& unit,
                             QSqlDatabase db = MainConnection());
// Inside BookInTransaction: opens the transaction and takes the key for
// `operation`; false when a run with this key committed, whose result
// KeptBookingResult then answers.
bool TakeBookingKey(const QString& key, const QString& operation, QSqlDatabase db);
// After the work of the key's first run: keeps its result, the result
// variables named in `results` (name without "@ovix_", SQL value).
void KeepBookingResult(const QString& key, const QList<std::pair<QString, QString>>& results, QSqlDatabase db);
// The result kept with the key: ugyfel, mozgas, rendeles, kassza,
// ugyfel_jegy, egyszeri, db.
QSqlRecord KeptBookingResult(const QString& key, QSqlDatabase db);

// A key nobody made before: a random (version 4) UUID.
QString NewBookingKey();

// Runs what follows a booking that is done (printing its documents,
// refreshing lists). An error there is told after `done`, the sentence that
// says what the booking stored, so the operator does not take the booking
// for failed.
void AfterBooking(const QString& done, const std::function<void()>& after);

// Told when the desk starts and ends waiting for a booking, so the window can
// show that it waits (the front desk sets the busy cursor). Empty: nothing.
void SetBookingWaitHandler(std::function<void(bool waiting)> handler);
