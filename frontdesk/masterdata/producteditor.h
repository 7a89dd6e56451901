#pragma once

class QWidget;

// The product editor "Termék, bérlet szerkesztés". Key -1 creates a plain
// product (ticket type -1) or a pass of the given ticket type. Returns the
// saved key or -1 when cancelled.
int EditProduct(QWidget* owner, int key, int ticketType);
