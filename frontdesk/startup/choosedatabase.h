#pragma once

#include "core/connectionlist.h"

#include <QString>

// The database chooser of the start (window Tfrm_AdatbazisNyit) over the
// labels of the choices; an entry is tested with its TLS settings. Returns
// the chosen position once its entry has answered, labels.size() after "Új"
// (the first-run dialog has then set Beall().ConStr), or -1 when cancelled.
// A single entry that answers is chosen without showing the window.
int ChooseDatabase(const StartupChoices& choices, const QString& caption);
