/*
 * Shows the deleted cards, by card number and guest name, and lets the operator restore one or
 * remove it for good. The constructor adds every action before openList(), so the list opens with
 * them in place. Restoring runs from F3 or from row activation. Removal runs only after a yes to
 * the question. Both work on currentKey() and then call refreshList() to reread the list.
 */
#include "common/gueststore.h"
#include "common/runstate.h"
#include "masterdata/masterdatawindows.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

namespace {

ListWindowSpec DeletedCardsSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_ToroltCikk"),
                        QStringLiteral("Törölt kártyák"),
                        QStringLiteral("Törölt kártyák"),
                        QStringLiteral("ugyfel"),
                        QStringLiteral("kartya"),
                        DeletedCardsSql(),
                        {{QStringLiteral("kartya"), QStringLiteral("Kártyaszám"), 0.33, true},
                         {QStringLiteral("ugyfel_nev"), QStringLiteral("Ügyfél"), 0.67}},
                        QStringLiteral("Ügyfelek")};
    spec.fontSize = Beall().FontSize;
    return spec;
}

class DeletedCards : public ListWindow
{
public:
    explicit DeletedCards(QWidget* owner) : ListWindow(DeletedCardsSpec(), owner)
    {
        addListAction(QStringLiteral("aHelyreallit"), QStringLiteral("Helyreállít"), QKeySequence(Qt::Key_F3),
                      [this] { restore(); });
        addListAction(QStringLiteral("aTorol"), QStringLiteral("Töröl"),
                      QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { removeForGood(); })
            ->setToolTip(QStringLiteral("Végleges törlés"));
        addSeparator();
        addCloseAction();
        openList();
    }

protected:
    void rowActivated() override { restore(); }

private:
    void restore()
    {
        RestoreGuest(currentKey());
        refreshList();
    }

    void removeForGood()
    {
        // Answering no leaves the row and the list exactly as they were.
        if (!QuestionBox(QStringLiteral("Valóban véglegesen töröljem?"), QStringLiteral("Megerősítés"), this))
            return;
        RemoveGuestForGood(currentKey());
        refreshList();
    }
};

} // namespace

// The window lives on the stack and runModal() blocks, so it is destroyed only after the operator
// closes it.
void ShowDeletedCards(QWidget* owner)
{
    DeletedCards window(owner);
    window.runModal();
}
