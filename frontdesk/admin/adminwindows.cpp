#include "adminwindows.h"

// Entry points of the settings and free SQL windows; they are not built yet,
// so for now each one does nothing.

void ShowSettingsWindow(QWidget*) {}

void OpenSqlWindow(QWidget*) {}
