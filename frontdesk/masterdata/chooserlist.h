#pragma once

#include "ui/listwindow.h"

#include <functional>

// A master-data list that also serves as a chooser. Opened for choosing it
// offers "Elfogad" (Enter, a double click) first; its actions that create,
// edit and delete rows are visible and enabled only for a user who may edit
// master data, and a double click edits when it is not choosing. Rows are
// only ever marked deleted.
class ChooserList : public ListWindow
{
public:
    // Opens the editor on a row (-1: a new one); the saved key or -1.
    using Editor = std::function<int(int key)>;

    // "Elfogad" and a separator; the window adds its new-row actions, then
    // addRowActions().
    ChooserList(const ListWindowSpec& spec, bool selectable, QWidget* owner);

    // Shows the window: the accepted row's key when choosing, -1 otherwise.
    int choose();

protected:
    // An editing action that creates rows: `create` returns the saved key
    // (-1 for none), on which the reopened list then stands.
    QAction* addNewRowAction(const QString& name, const QString& caption, const QKeySequence& key,
                             std::function<int()> create);
    // "Szerkeszt" (F2) through `edit`, "Sor törlése" (Ctrl+Delete) through
    // `markDeleted` after the question, then a separator and "Bezár" (Esc).
    void addRowActions(Editor edit, std::function<void(int key)> markDeleted);

    void rowActivated() override;

private:
    QAction* addEditingAction(const QString& name, const QString& caption, const QKeySequence& key,
                              std::function<void()> handler);
    void showSaved(int key);
    void editRow();
    void deleteRow();

    bool m_selectable;
    Editor m_edit;
    std::function<void(int)> m_markDeleted;
};
