#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The guest's statements: the guest list, its search, the guest's passes
// and the soft delete.

// "SELECT * FROM vw_ugyfel" / "WHERE ugyfel>0" / "ORDER BY kartya;".
QStringList GuestListSql();
// The fields the search box looks in.
QString GuestSearchFields();
// The WHERE condition for the search box's text: every guest with a key above
// 0 while the text is blank, otherwise the guests whose name, card or e-mail
// contains the text (whatever their key).
QString GuestSearchCondition(const QString& text);

// The guest's passes that have not expired (expiring today still counts).
QStringList PassListSql(int guestKey);

// Occasions left on the guest's passes that have not expired.
int UsableOccasions(int guestKey, QSqlDatabase db = MainConnection());
// Soft delete: the guest leaves every list of live guests.
void MarkGuestDeleted(int guestKey, QSqlDatabase db = MainConnection());
