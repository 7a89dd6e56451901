#pragma once

#include <QSqlDatabase>
#include <functional>

// Books the journal's waiting admissions on the server, oldest first, each
// through the quick entry's booking procedure with the key it was made with,
// so that a replay cut short and run again books each admission once. An
// admission the server refuses (the pass was used up or changed meanwhile,
// the ticket used at another desk) is kept in the journal as refused, with
// the server's words, for the operator's list; it is never dropped. Stops at
// the first admission the server could not be asked about (SqlError),
// leaving it and the later ones waiting.

struct ReplayResult
{
    int booked = 0;
    int refused = 0;
};

ReplayResult ReplayJournal(QSqlDatabase journal, QSqlDatabase server,
                           const std::function<void(int done, int total)>& progress = {});
