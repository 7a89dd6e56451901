#include "listchooser.h"

#include "ui/connectionchooser.h"

int ChooseListEntry(const StartupChoices& choices, QWidget* owner)
{
    ChooserOptions options;
    options.caption = QStringLiteral("Program adatbázis választás");
    // The tool picks an entry to look at or upgrade: "OK" does not test it.
    options.okTests = false;
    return ChooseConnectionEntry(choices, options, owner);
}
