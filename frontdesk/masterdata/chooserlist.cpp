/*
 * A list window that either hands back the key of a chosen row or serves as an editing list for
 * master data. The accept action is usable only when the list is constructed selectable. The
 * editing, new-row and delete actions are shown and enabled only for users with master-data
 * rights. addRowActions must install the edit and delete callbacks before those actions can run.
 * After a change the list is refreshed, and a newly saved row becomes the current one.
 */
#include "masterdata/chooserlist.h"

#include "common/rights.h"
#include "ui/messageboxes.h"

#include <QAction>

ChooserList::ChooserList(const ListWindowSpec& spec, bool selectable, QWidget* owner)
    : ListWindow(spec, owner), m_selectable(selectable)
{
    QAction* accept = addListAction(QStringLiteral("aElfogad"), QStringLiteral("Elfogad"),
                                    QKeySequence(Qt::Key_Return), [this] { QDialog::accept(); });
    // Hidden and disabled when not selectable, so Return does not close a list that only edits.
    accept->setVisible(selectable);
    accept->setEnabled(selectable);
    addSeparator();
}

int ChooserList::choose()
{
    // -1 stands for nothing chosen: the window was cancelled, the list is not selectable, or there
    // is no current row.
    if (runModal() != QDialog::Accepted || !m_selectable || data().currentRow() < 0)
        return -1;
    return currentKey();
}

QAction* ChooserList::addNewRowAction(const QString& name, const QString& caption, const QKeySequence& key,
                                      std::function<int()> create)
{
    // create returns the new row's key, or -1 when nothing was saved; showSaved then does nothing.
    return addEditingAction(name, caption, key, [this, create = std::move(create)] { showSaved(create()); });
}

void ChooserList::addRowActions(Editor edit, std::function<void(int)> markDeleted)
{
    m_edit = std::move(edit);
    m_markDeleted = std::move(markDeleted);
    addEditingAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2),
                     [this] { editRow(); });
    addEditingAction(QStringLiteral("aTorol"), QStringLiteral("Sor törlése"),
                     QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteRow(); });
    addSeparator();
    addCloseAction();
}

void ChooserList::rowActivated()
{
    // Activating a row chooses it in a selectable list. Otherwise it edits the row only with
    // master-data rights, and does nothing without them.
    if (m_selectable)
        accept();
    else if (MayEditMasterData())
        editRow();
}

QAction* ChooserList::addEditingAction(const QString& name, const QString& caption, const QKeySequence& key,
                                       std::function<void()> handler)
{
    QAction* action = addListAction(name, caption, key, std::move(handler));
    const bool editing = MayEditMasterData();
    action->setVisible(editing);
    action->setEnabled(editing);
    return action;
}

void ChooserList::showSaved(int key)
{
    if (key == -1)
        return;
    refreshList();
    moveToKey(key);
}

void ChooserList::editRow()
{
    if (data().currentRow() < 0)
        return;
    // The editor returns -1 when nothing was saved, which skips the refresh.
    if (m_edit(currentKey()) != -1)
        refreshList();
}

void ChooserList::deleteRow()
{
    // Nothing is marked deleted without a current row and the operator's confirmation.
    if (data().currentRow() < 0 || !ConfirmRowDelete(this))
        return;
    m_markDeleted(currentKey());
    refreshList();
}
