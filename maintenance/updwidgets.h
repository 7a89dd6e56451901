#pragma once

#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QsciScintilla;
class QWidget;

// The small pieces the maintenance window's pages share.

// A button that runs the action and follows its enabled state; its name is
// the action's with "b" for "a".
QPushButton* ActionButton(QAction* action, QWidget* parent);
// A bold, right-aligned value.
QLabel* BoldValue(const QString& text, const char* name, QWidget* parent);
// The file dialogs' filter of SQL scripts.
QString SqlFileFilter();
// A script editor with the tool's light yellow caret line.
QsciScintilla* NewScriptEditor(const char* name, QWidget* parent);
