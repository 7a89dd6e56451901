#include "cashwindows.h"

// Entry points of the cash windows; their windows are not built yet, so for
// now each one does nothing.

void ShowCashDesk(QWidget*, const QDate&, const QDate&) {}

void ShowCashTypes(QWidget*) {}

void ShowTrafficLog(QWidget*) {}
