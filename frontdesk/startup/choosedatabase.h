#pragma once

#include <QString>
#include <QStringList>

// The database chooser of the start (window Tfrm_AdatbazisNyit). Labels and
// entries are parallel lists. Returns the chosen position once its entry has
// answered, labels.size() after "Új" (the first-run dialog has then set
// Beall().ConStr), or -1 when cancelled. A single entry that answers is
// chosen without showing the window.
int ChooseDatabase(const QStringList& labels, const QStringList& entries, const QString& caption);
