#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The tool's chooser of a connection list entry (window Tfrm_AdatbazisNyit).
// Labels and entries are parallel lists. "OK" picks the selected label
// without a test; a double click tests the entry and picks it when it
// answers. A single label whose entry answers is picked without showing the
// window. Returns the picked position or -1.
int ChooseListEntry(const QStringList& labels, const QStringList& entries, QWidget* owner = nullptr);
