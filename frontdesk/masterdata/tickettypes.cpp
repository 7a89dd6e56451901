/*
 * Shows the ticket types list, either for upkeep or as a chooser that returns the selected key.
 * TicketTypesSpec names the jegy table, its key and name fields, the SQL for live rows and two
 * columns split two thirds to one third. TicketTypes adds the new, edit and soft-delete actions,
 * wired to the editor and the store. It then opens the list and moves to the start key.
 * ShowTicketTypes runs the window and returns the result of choose().
 */
#include "common/runstate.h"
#include "masterdata/chooserlist.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/tickettypeeditor.h"
#include "masterdata/tickettypestore.h"

namespace {

ListWindowSpec TicketTypesSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_TorzsJegy"),
                        QStringLiteral("Jegyek"),
                        QStringLiteral("Jegyek"),
                        QStringLiteral("jegy"),
                        QStringLiteral("jegy_nev"),
                        TicketTypeListSql(),
                        {{QStringLiteral("jegy_nev"), QStringLiteral("Jegy"), 0.67},
                         {QStringLiteral("lejarat"), QStringLiteral("Lejárat (nap)"), 0.33}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

class TicketTypes : public ChooserList
{
public:
    TicketTypes(QWidget* owner, int startKey, bool selectable)
        : ChooserList(TicketTypesSpec(), selectable, owner)
    {
        // The new row action gets the editor's result: the saved key, or -1 when the editor is
        // cancelled.
        addNewRowAction(QStringLiteral("aUj"), QStringLiteral("Új sor"), QKeySequence(Qt::Key_Insert),
                        [this] { return EditTicketType(this, -1); });
        // Deleting only marks the row torolve = 'I', and TicketTypeListSql's filter then leaves it
        // out of the list.
        addRowActions([this](int key) { return EditTicketType(this, key); },
                      [](int key) { MarkTicketTypeDeleted(key); });
        setSelectSearchOnEntry(true);
        openList();
        moveToKey(startKey);
    }
};

} // namespace

int ShowTicketTypes(QWidget* owner, int startKey, bool selectable)
{
    TicketTypes window(owner, startKey, selectable);
    return window.choose();
}
