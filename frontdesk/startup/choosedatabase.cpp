/*
 * Builds the chooser's options from the caption, the run record's font size and a centred frame,
 * and lets the chooser's new entry open the first-run connection dialog.
 */
#include "common/runstate.h"
#include "startup/startupwindows.h"
#include "ui/connectionchooser.h"

int ChooseDatabase(const StartupChoices& choices, const QString& caption)
{
    ChooserOptions options;
    options.caption = caption;
    options.fontSize = Beall().FontSize;
    options.geometry = FrameGeometry::CentredSize;
    options.newEntry = [](QWidget* chooser) { return NewConnectionDialog(chooser); };
    return ChooseConnectionEntry(choices, options, nullptr);
}
