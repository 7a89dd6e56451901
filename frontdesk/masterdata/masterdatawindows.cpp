#include "masterdatawindows.h"

// The guest notes window is not built yet; its entry point does nothing.
void ShowGuestNotes(QWidget*, int) {}
