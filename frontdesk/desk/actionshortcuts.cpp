#include "desk/actionshortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

ActionShortcutsFirst::ActionShortcutsFirst(QWidget* window) : QObject(window), m_window(window)
{
    // The line edits of every page, those built later included.
    qApp->installEventFilter(this);
}

bool ActionShortcutsFirst::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit->window() != m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : m_window->actions()) {
        // Left unaccepted, the override ends here and the shortcut fires.
        if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}
