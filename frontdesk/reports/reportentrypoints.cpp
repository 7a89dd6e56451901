#include "reports/reportentrypoints.h"

#include "common/notyetavailable.h"

// Until its window is built, each command says so.

void PrintPassList(QWidget* owner, int)
{
    NotYetAvailable(owner);
}

void PrintUsage(QWidget* owner, int, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void PrintUsageSummary(QWidget* owner, int, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void PrintUsageByGuest(QWidget* owner, int, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void PrintCards(QWidget* owner, int, int)
{
    NotYetAvailable(owner);
}

void PrintPassPictures(QWidget* owner, const QString&)
{
    NotYetAvailable(owner);
}

void PrintCashReport(QWidget* owner, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void PrintTrafficLog(QWidget* owner, const QStringList&, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}
