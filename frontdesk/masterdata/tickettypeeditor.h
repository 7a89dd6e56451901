#pragma once

class QWidget;

// The ticket type editor "Jegy szerkesztés": creates (key -1) or edits one
// ticket type; returns the saved key or -1 when cancelled.
int EditTicketType(QWidget* owner, int key);
