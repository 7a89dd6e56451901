#include "reportentrypoints.h"

// Entry points of the period dialog and the reports; they are not built yet,
// so for now the dialog answers "cancelled" and the reports print nothing.

bool AskPeriod(QWidget*, QDate&, QDate&)
{
    return false;
}

void PrintPassList(QWidget*, int) {}

void PrintUsage(QWidget*, int, const QDate&, const QDate&) {}

void PrintUsageSummary(QWidget*, int, const QDate&, const QDate&) {}

void PrintUsageByGuest(QWidget*, int, const QDate&, const QDate&) {}

void PrintCards(QWidget*, int, int) {}

void PrintPassPictures(QWidget*, const QString&) {}
