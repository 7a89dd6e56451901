#pragma once

class QWidget;

// Master-data windows opened from the main window. Each returns the chosen or
// saved key, -1 when nothing was chosen.
int ShowTicketTypes(QWidget* owner, int startKey, bool selectable);
int ShowProducts(QWidget* owner, int startKey, bool selectable, bool passesOnly);
void ImportGuestList(QWidget* owner);
void ShowDeletedCards(QWidget* owner);
void ShowGuestNotes(QWidget* owner, int guestKey);
