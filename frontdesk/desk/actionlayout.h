#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

// Adds the named actions to a menu or tool bar in order; "-" is a separator.
// A name missing from the hash is skipped, and so is a separator that would
// stand first, last or next to another.
void AddNamedActions(QWidget* target, const QHash<QString, QAction*>& actions, const QStringList& names);

// The menu of the guest grid, shared with the today's-entries grid.
QStringList GuestGridMenuActionNames();
