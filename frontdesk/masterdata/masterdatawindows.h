#pragma once

#include <QString>

class QWidget;

// Master-data windows opened from the main window. Each returns the chosen
// key, -1 when nothing was chosen.

// The ticket types "Jegyek"; selectable adds "Elfogad".
int ShowTicketTypes(QWidget* owner, int startKey, bool selectable);
// The products and passes "Termékek"; passesOnly lists only passes.
int ShowProducts(QWidget* owner, int startKey, bool selectable, bool passesOnly);
// The list import "Névsor import" (one guest per line of a text file).
void ImportGuestList(QWidget* owner);
// The deleted cards "Törölt kártyák": restore or remove for good.
void ShowDeletedCards(QWidget* owner);
// The notes "Megjegyzések" of one guest.
void ShowGuestNotes(QWidget* owner, int guestKey);

// The guest editor "Vendég adatai": creates (key -1) or edits one guest with
// its photo; returns the saved key or -1 when cancelled. Without the right
// to modify, a stored guest's note and photo are all that can change.
int EditGuest(QWidget* owner, int guestKey);

struct ChosenGuest
{
    int key = -1;    // -1 when cancelled
    QString caption; // "name (card)"
};

// The guest chooser "Ügyfél választása", opened on the start guest. It can
// also create, edit and (soft) delete guests. Its typing mode, filter or
// search, is kept in the configuration file.
ChosenGuest ChooseGuestWithCard(QWidget* owner, int startKey);
