#pragma once

#include <QSqlDatabase>

// Brings the journal up to the server: the first time every card, every pass
// valid today or later, every unused one-time ticket; afterwards only the
// rows changed since the last refresh (their `valtozott`), read from a
// minute before it, since a row committed a moment late (another cluster
// node, a long transaction) carries an earlier time. Also registers this
// desk among the venue's desks and reads how many there are. Written in one
// journal transaction, so an admission never sees half a refresh. Throws
// SqlError when the server fails, OvixError when the journal does.
void RefreshJournal(QSqlDatabase server, QSqlDatabase journal, const QString& deskName);
