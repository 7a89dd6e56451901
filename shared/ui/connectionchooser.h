#pragma once

#include "core/connectionlist.h"
#include "ui/dialogframe.h"

#include <QString>
#include <functional>

class QWidget;

// How a program's chooser of a connection list entry behaves.
struct ChooserOptions
{
    QString caption;
    int fontSize = 9;
    FrameGeometry geometry = FrameGeometry::Centred;
    // "OK" tests the entry before picking it (a double click always does).
    bool okTests = true;
    // "Új" makes a new entry, true when it did; the chooser then picks the
    // position after the listed ones, and closes either way. Empty: no "Új".
    std::function<bool(QWidget* chooser)> newEntry;
};

// The chooser of a connection list entry (window Tfrm_AdatbazisNyit) over the
// labels of the choices; the arrow keys wrap around the list. A test (with
// the entry's TLS settings) that fails shows the reason and keeps the
// chooser open. A single label whose entry answers is picked without showing
// the window. Returns the picked position, or -1.
int ChooseConnectionEntry(const StartupChoices& choices, const ChooserOptions& options, QWidget* owner);
