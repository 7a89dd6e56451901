#pragma once

class QWidget;

// The note editor "Megjegyzés szerkesztés": writes a new note of the guest
// (noteKey -1) or edits a stored one. The note's id after "Elfogad", -1 when
// closed otherwise.
int EditGuestNote(QWidget* owner, int noteKey, int guestKey);
