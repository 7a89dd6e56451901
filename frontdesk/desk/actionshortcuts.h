#pragma once

#include <QObject>

class QWidget;

// Lets the shortcuts of a window's actions win over the key bindings of the
// line edits in it, as the desk's commands expect: under the Linux key
// schemes a line edit takes Ctrl+E for "end of line", so "Excelbe..." would
// never open from a search box. Owned by the window.
class ActionShortcutsFirst : public QObject
{
    Q_OBJECT

public:
    explicit ActionShortcutsFirst(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};
