#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The guest's statements: the guest list, its search, the guest's passes,
// the card and the soft delete.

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

// The guest's card number, empty when there is no such guest.
QString GuestCard(int guestKey, QSqlDatabase db = MainConnection());
// The guest whose card is exactly this text (deleted guests included), 0 when
// none. A card of blanks is nobody's, even when a guest was saved without a
// card.
int GuestByCard(const QString& card, QSqlDatabase db = MainConnection());

// Occasions left on the guest's passes that have not expired.
int UsableOccasions(int guestKey, QSqlDatabase db = MainConnection());
// Soft delete: the guest leaves every list of live guests.
void MarkGuestDeleted(int guestKey, QSqlDatabase db = MainConnection());
