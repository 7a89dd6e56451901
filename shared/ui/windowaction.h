#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QWidget;

// A named action of the window with its shortcut, active anywhere in the
// window; its handler runs through the error guard.
QAction* AddWindowAction(QWidget* window, const char* name, const QString& caption, const QKeySequence& key,
                         std::function<void()> handler);
