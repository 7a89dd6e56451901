#pragma once

class QWidget;

// Creates (key -1) or edits one guest; returns the saved key or -1.
int EditGuest(QWidget* owner, int guestKey);
