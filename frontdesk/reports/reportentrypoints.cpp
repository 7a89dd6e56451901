#include "reportentrypoints.h"

// Entry points of the reports; they are not built yet, so for now they
// print nothing.

void PrintPassList(QWidget*, int) {}

void PrintUsage(QWidget*, int, const QDate&, const QDate&) {}

void PrintUsageSummary(QWidget*, int, const QDate&, const QDate&) {}

void PrintUsageByGuest(QWidget*, int, const QDate&, const QDate&) {}

void PrintCards(QWidget*, int, int) {}

void PrintPassPictures(QWidget*, const QString&) {}
