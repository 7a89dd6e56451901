#include "common/rights.h"
#include "common/runstate.h"
#include "core/sqlexec.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/tickettypeeditor.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QAction>

namespace {

ListWindowSpec TicketTypesSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_TorzsJegy"),
                        QStringLiteral("Jegyek"),
                        QStringLiteral("Jegyek"),
                        QStringLiteral("frm_TorzsJegy"),
                        QStringLiteral("jegy"),
                        QStringLiteral("jegy_nev"),
                        {QStringLiteral("SELECT * FROM jegy"), QStringLiteral("WHERE torolve = 'N'"),
                         QStringLiteral("ORDER BY jegy_nev;")},
                        {{QStringLiteral("jegy_nev"), QStringLiteral("Jegy"), 0.67},
                         {QStringLiteral("lejarat"), QStringLiteral("Lejárat (nap)"), 0.33}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

class TicketTypes : public ListWindow
{
public:
    TicketTypes(QWidget* owner, int startKey, bool selectable)
        : ListWindow(TicketTypesSpec(), owner), m_selectable(selectable)
    {
        QAction* accept = addListAction(QStringLiteral("aElfogad"), QStringLiteral("Elfogad"),
                                        QKeySequence(Qt::Key_Return), [this] { QDialog::accept(); });
        accept->setVisible(selectable);
        accept->setEnabled(selectable);
        addSeparator();
        const bool editing = MayEditMasterData();
        for (QAction* a : {addListAction(QStringLiteral("aUj"), QStringLiteral("Új sor"),
                                         QKeySequence(Qt::Key_Insert), [this] { newRow(); }),
                           addListAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"),
                                         QKeySequence(Qt::Key_F2), [this] { editRow(); }),
                           addListAction(QStringLiteral("aTorol"), QStringLiteral("Sor törlése"),
                                         QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                         [this] { softDeleteCurrentRow(QStringLiteral("jegy")); })}) {
            a->setVisible(editing);
            a->setEnabled(editing);
        }
        addSeparator();
        addListAction(QStringLiteral("aBezar"), QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape),
                      [this] { reject(); });
        setSelectSearchOnEntry(true);
        openList();
        moveToKey(startKey);
    }

    int chosenKey() const { return data().currentRow() >= 0 ? currentKey() : -1; }

protected:
    void rowActivated() override
    {
        if (m_selectable)
            accept();
        else if (MayEditMasterData())
            editRow();
    }

private:
    void newRow()
    {
        const int key = EditTicketType(this, -1);
        if (key == -1)
            return;
        refreshList();
        moveToKey(key);
    }

    void editRow()
    {
        if (data().currentRow() < 0)
            return;
        if (EditTicketType(this, currentKey()) != -1)
            refreshList();
    }

    bool m_selectable;
};

} // namespace

int ShowTicketTypes(QWidget* owner, int startKey, bool selectable)
{
    TicketTypes window(owner, startKey, selectable);
    if (window.run() != QDialog::Accepted || !selectable)
        return -1;
    return window.chosenKey();
}
