#include "masterdata/masterdatawindows.h"

#include "common/notyetavailable.h"

// Until its window is built, each command says so.

void ShowGuestNotes(QWidget* owner, int)
{
    NotYetAvailable(owner);
}
