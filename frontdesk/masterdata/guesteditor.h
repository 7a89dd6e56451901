#pragma once

class QWidget;

// The guest editor "Vendég adatai": creates (key -1) or edits one guest with
// its photo; returns the saved key or -1 when cancelled. Without the right
// to modify, a stored guest's note and photo are all that can change.
int EditGuest(QWidget* owner, int guestKey);
