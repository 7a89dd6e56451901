#pragma once

#include "core/connectionlist.h"

class QWidget;

// The tool's chooser of a connection list entry (window Tfrm_AdatbazisNyit)
// over the labels of the choices. "OK" picks the selected label without a
// test; a double click tests the entry (with its TLS settings) and picks it
// when it answers. A single label whose entry answers is picked without
// showing the window. Returns the picked position or -1.
int ChooseListEntry(const StartupChoices& choices, QWidget* owner = nullptr);
