#pragma once

#include "common/rights.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class QAction;
class QObject;

// Who sees an action once the main window is first shown.
enum class ShownFor {
    Everybody,
    Admin,        // rendszergazda only
    AdminOr,      // rendszergazda or the action's own right
    LaterDecided, // the page that owns the action sets its state
};

struct MainActionSpec
{
    const char* name;
    const char* caption;
    const char* category;
    const char* shortcut; // portable text of QKeySequence, empty for none
    const char* hint;     // empty: the caption
    ShownFor shownFor;
    std::optional<Right> shownRight; // the other right of AdminOr
    std::optional<Right> required;   // what the handler demands itself
};

// Every command of the main window, in the order of the action list.
const QList<MainActionSpec>& MainActionSpecs();
const MainActionSpec* FindMainActionSpec(const QString& name);

bool ActionShownFor(const MainActionSpec& spec, const TBeall& beall);

// Creates the actions as children of owner, named and captioned by the table.
QHash<QString, QAction*> CreateMainActions(QObject* owner);
