#pragma once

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
