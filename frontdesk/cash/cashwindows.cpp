#include "cash/cashwindows.h"

#include "common/notyetavailable.h"

// Until its window is built, each command says so.

void ShowCashDesk(QWidget* owner, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void ShowCashTypes(QWidget* owner)
{
    NotYetAvailable(owner);
}

void ShowTrafficLog(QWidget* owner)
{
    NotYetAvailable(owner);
}
