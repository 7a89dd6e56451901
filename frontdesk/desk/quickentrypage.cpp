#include "quickentrypage.h"

QuickEntryPage::QuickEntryPage(const QHash<QString, QAction*>&, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("p01"));
}

void QuickEntryPage::buildTicketButtons() {}

void QuickEntryPage::openTodaysEntries() {}

void QuickEntryPage::focusCardBox() {}

void QuickEntryPage::refresh() {}

void QuickEntryPage::showGuestPhoto(int) {}
