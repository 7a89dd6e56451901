/*
 * Shows a fixed information box for commands whose window does not exist yet.
 */
#include "common/notyetavailable.h"

#include "ui/messageboxes.h"

void NotYetAvailable(QWidget* owner)
{
    InfoBox(QStringLiteral("Ez a funkció még nem érhető el."), owner);
}
