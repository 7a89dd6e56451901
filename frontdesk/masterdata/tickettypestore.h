#pragma once

#include "core/connection.h"
#include "core/editrow.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The ticket types' statements.

// The live ticket types ordered by name.
QStringList TicketTypeListSql();
// Soft delete: the type leaves the lists; passes sold keep referring to it.
void MarkTicketTypeDeleted(int key, QSqlDatabase db = MainConnection());

// One ticket type as its editor "Jegy szerkesztés" shows it.
struct TicketTypeRecord
{
    int key = -1;       // jegy; -1 while new
    QString name;       // jegy_nev
    QString days;       // lejarat as typed; empty for none
    bool units = false; // vanegyseg: sold in units (minutes)
    QString user;       // felhasznalo, written with a new type
    RowRead read;       // the stored row as loaded, what a save compares with
};

// The stored type (OvixError when it does not exist), or a new one (key -1).
TicketTypeRecord LoadTicketType(int key, QSqlDatabase db = MainConnection());
// Writes a new type, or what was changed of a stored one since it was
// loaded, and returns its key. Refuses (OvixError) days that are not a whole
// number and text the database cannot store, before writing anything.
int SaveTicketType(const TicketTypeRecord& value, QSqlDatabase db = MainConnection());
