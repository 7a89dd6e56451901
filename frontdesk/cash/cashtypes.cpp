/*
 * List window of cash types, used either to maintain them or to pick one. In picking mode the
 * Accept action and row activation close the window, and choose returns the current code.
 * Otherwise, users with the master-data right can create, edit and delete types. Rows are found by
 * their letter code: after an edit the list is refreshed and moved to the saved code. Search
 * locates by name, and sorting is switched off, so the list stays in name order.
 */
#include "cash/cashstore.h"
#include "cash/cashtypeeditor.h"
#include "cash/cashwindows.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "ui/datagrid.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QHeaderView>

namespace {

ListWindowSpec CashTypesSpec()
{
    // The three column fractions add up to 1.00.
    ListWindowSpec spec{QStringLiteral("Tfrm_KasszaTip"),
                        QStringLiteral("Kassza típusok"),
                        QStringLiteral("Kassza típusok"),
                        QStringLiteral("kasszatip"),
                        QStringLiteral("kasszatip"),
                        CashTypeListSql(),
                        {{QStringLiteral("kasszatip"), QStringLiteral("Kód"), 0.15, true},
                         {QStringLiteral("kasszatip_nev"), QStringLiteral("Kassza típus"), 0.70},
                         {QStringLiteral("szorzo"), QStringLiteral("Szorzó"), 0.15}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

// The codes are letters: the window keeps to them instead of the list's
// numeric keys. Only users who may edit master data see the editing actions.
class CashTypes : public ListWindow
{
public:
    CashTypes(QWidget* owner, const QString& startCode, bool selectable)
        : ListWindow(CashTypesSpec(), owner), m_selectable(selectable)
    {
        // Header clicks are off and sortBy does nothing, so the list keeps the name order from
        // CashTypeListSql.
        grid()->horizontalHeader()->setSectionsClickable(false);
        setEnterLeavesSearch(true);
        addEditingAction(QStringLiteral("aUj"), QStringLiteral("Új sor"), QKeySequence(Qt::Key_Insert),
                         [this] { showSaved(EditCashType(this, QString())); });
        addEditingAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2),
                         [this] { editRow(); });
        addEditingAction(QStringLiteral("aTorol"), QStringLiteral("Sor törlése"),
                         QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteRow(); });
        addSeparator();
        QAction* accept = addListAction(QStringLiteral("aElfogad"), QStringLiteral("Elfogad"),
                                        QKeySequence(Qt::Key_Return), [this] { QDialog::accept(); });
        // Hidden and disabled outside picking mode, so Return cannot accept there either.
        accept->setVisible(selectable);
        accept->setEnabled(selectable);
        addCloseAction();
        openList();
        // Runs after openList because it needs the loaded rows.
        moveToCode(startCode);
    }

    QString choose()
    {
        // Browse mode always gives empty text, even if the window was accepted.
        if (runModal() != QDialog::Accepted || !m_selectable)
            return QString();
        return currentCode();
    }

protected:
    void search(const QString& text) override
    {
        // Empty text does not move; a negative locate result (no match) leaves the current row.
        if (!text.isEmpty() && data().locate(QStringLiteral("kasszatip_nev"), text) >= 0)
            showCurrentRow();
    }

    void sortBy(const QString&) override {}

    // In browse mode without the editing right, activating a row does nothing.
    void rowActivated() override
    {
        if (m_selectable)
            accept();
        else if (MayEditMasterData())
            editRow();
    }

private:
    void addEditingAction(const QString& name, const QString& caption, const QKeySequence& key,
                          std::function<void()> handler)
    {
        // Both hidden and disabled, so the shortcuts do not fire for users without the right
        // either.
        QAction* action = addListAction(name, caption, key, std::move(handler));
        action->setVisible(MayEditMasterData());
        action->setEnabled(MayEditMasterData());
    }

    QString currentCode() const
    {
        // Empty text when no row is current.
        return data().currentRow() < 0 ? QString()
                                       : data().currentValue(QStringLiteral("kasszatip")).toString();
    }

    void moveToCode(const QString& code)
    {
        // Linear scan by code. An empty code or no match leaves the position as it was.
        for (int row = 0; !code.isEmpty() && row < data().recordCount(); ++row) {
            if (data().value(row, QStringLiteral("kasszatip")).toString() == code) {
                moveToRow(row);
                return;
            }
        }
    }

    void showSaved(const QString& code)
    {
        // Empty text means the editor was cancelled; the list is not reloaded.
        if (code.isEmpty())
            return;
        refreshList();
        moveToCode(code);
    }

    void editRow()
    {
        if (data().currentRow() >= 0)
            showSaved(EditCashType(this, currentCode()));
    }

    void deleteRow()
    {
        if (data().currentRow() < 0 || !ConfirmRowDelete(this))
            return;
        // Throws for the built-in E and V codes and for types that have entries, before the
        // refresh, so the list stays as it was.
        DeleteCashType(currentCode());
        refreshList();
    }

    bool m_selectable;
};

} // namespace

QString ShowCashTypes(QWidget* owner, const QString& startCode, bool selectable)
{
    CashTypes window(owner, startCode, selectable);
    return window.choose();
}
