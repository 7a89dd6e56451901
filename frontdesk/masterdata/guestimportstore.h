#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Throws OvixError unless the prefix is at least two digits: with the
// five-digit serial it makes the seven digits of the card code.
void CheckCardPrefix(const QString& prefix);

// Inserts one guest per non-blank line: card = prefix, the next serial after
// the highest in use (five digits) and the check digit of the first seven
// characters. Throws OvixError before the first insert when the prefix is
// not at least two digits; a database error stops at its line and keeps
// the guests before it. Returns the number inserted.
int ImportGuestNames(const QString& prefix, const QStringList& lines, QSqlDatabase db = MainConnection());
