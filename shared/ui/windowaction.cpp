/*
 * Adds a named, shortcut-bearing action to a window and routes its handler through Guarded.
 */
#include "ui/windowaction.h"

#include "ui/errorguard.h"

#include <QAction>
#include <QWidget>

QAction* AddWindowAction(QWidget* window, const char* name, const QString& caption, const QKeySequence& key,
                         std::function<void()> handler)
{
    auto* action = new QAction(caption, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    // The window is the context object, so the connection ends with the window. The handler is
    // moved into the lambda.
    QObject::connect(action, &QAction::triggered, window,
                     [window, handler = std::move(handler)] { Guarded(window, handler); });
    return action;
}
