#pragma once

class QWidget;

// Deletes a guest the way every guest list does: the right is checked, a
// guest with occasions left on a valid pass is refused, and the operator
// confirms. True when the guest was marked deleted.
bool DeleteGuestAsked(int guestKey, QWidget* owner);
