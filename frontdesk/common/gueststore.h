#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The guest's statements: the guest list, its search, the guest's passes,
// the card and the soft delete.

// "SELECT * FROM vw_ugyfel" / "WHERE ugyfel>0" / "ORDER BY kartya;".
QStringList GuestListSql();
// The guest lists are read a window at a time: their key, and the sort
// field that tells guests apart on its own (the card).
QString GuestKeyField();
QStringList GuestUniqueFields();
// The fields the search box looks in.
QString GuestSearchFields();
// The WHERE condition for the search box's text: every guest with a key above
// 0 while the text is blank, otherwise the guests whose name, card or e-mail
// contains the text (whatever their key).
QString GuestSearchCondition(const QString& text);

// The list's order for a column the guest grid shows: the total ("db") is
// counted per guest, so the list sorts by its stored copy, which an index
// holds.
QString GuestOrderField(const QString& shownField);
// Counts again the stored totals that no longer stand (passes expired since
// they were counted): the list calls it before it reads in their order.
// False when other sessions held the guests' rows past the retries.
bool RefreshGuestTotals(QSqlDatabase db = MainConnection());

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

// The guest chooser's list and its filter: guests with a key above 0 whose
// name, phone, card or e-mail contains the text (all of them for no text).
QStringList GuestChooserSql();
QString GuestChooserCondition(const QString& text);

// The deleted cards: the list, the way back and the removal for good.
QStringList DeletedCardsSql();
void RestoreGuest(int guestKey, QSqlDatabase db = MainConnection());
void RemoveGuestForGood(int guestKey, QSqlDatabase db = MainConnection());

// "name: card" of the guest that holds the card, deleted guests included;
// a holder without a name still counts. Empty when the card is free.
QString CardHolder(const QString& card, QSqlDatabase db = MainConnection());
// The town of a postal code, empty when it is not known.
QString TownOfPostalCode(const QString& postalCode, QSqlDatabase db = MainConnection());
