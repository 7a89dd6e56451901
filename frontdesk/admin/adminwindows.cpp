#include "admin/adminwindows.h"

#include "common/notyetavailable.h"

// Until its window is built, each command says so.

void ShowSettingsWindow(QWidget* owner)
{
    NotYetAvailable(owner);
}
