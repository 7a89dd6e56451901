#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QStringList>

// The ticket types' statements.

// The live ticket types ordered by name.
QStringList TicketTypeListSql();
// Soft delete: the type leaves the lists; passes sold keep referring to it.
void MarkTicketTypeDeleted(int key, QSqlDatabase db = MainConnection());
