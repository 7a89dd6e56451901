/*
 * Runs the guest page's pass commands as short dialog flows: pick an item, confirm where the
 * change cannot be undone, then call the statement functions of passstore. The bulk commands first
 * check the system-administrator right, and each cancelled step returns false before anything is
 * written.
 */
#include "desk/passoperations.h"

#include "common/rights.h"
#include "common/runstate.h"
#include "core/booking.h"
#include "desk/deskdocuments.h"
#include "desk/passstore.h"
#include "masterdata/masterdatawindows.h"
#include "reports/reportswindows.h"
#include "ui/messageboxes.h"

#include <QProgressBar>

bool BuyProductForGuest(QWidget* owner, int guestKey)
{
    const int product = ShowProducts(owner, -1, true, true);
    // A product of -1 from the list means no choice and ends the command.
    if (product == -1)
        return false;
    // The cash entry is made with the sale: a receipt that fails to print
    // cannot leave the sold pass out of the till.
    const int order = SellPass(product, guestKey, Beall().Felhasznalo);
    AfterBooking(QStringLiteral("A bérlet eladása megtörtént, a kasszába is bekerült."), [order] { PrintReceipt(order); });
    return true;
}

bool GivePassToEveryone(QWidget* owner, QProgressBar* progress)
{
    if (!RequireRight(Right::Rendszergazda, owner))
        return false;
    const int product = ShowProducts(owner, -1, true, false);
    if (product == -1)
        return false;
    if (!QuestionBox(QStringLiteral("A kiadás nem visszafordítható. Folytassam?"),
                     QStringLiteral("Megerősítés"), owner))
        return false;
    // Every guest gets one in a single transaction, or nobody does; the bar
    // moves as the parts are done.
    progress->setRange(0, 0);
    progress->show();
    progress->repaint();
    // Hides the bar on every way out of the function, an exception from GivePassToAll included.
    struct HideAfter
    {
        QProgressBar* bar;
        ~HideAfter() { bar->hide(); }
    } hide{progress};
    GivePassToAll(product, Beall().Felhasznalo, [progress](int done, int all) {
        // Each part sets the real range: after the first part of 1200 guests the bar shows 500 of
        // 1200.
        progress->setRange(0, all);
        progress->setValue(done);
        progress->repaint();
    });
    InfoBox(QStringLiteral("Bérletek kiadása kész."), owner);
    return true;
}

bool DeletePassesOfEveryone(QWidget* owner)
{
    if (!RequireRight(Right::Rendszergazda, owner))
        return false;
    const int ticketType = ShowTicketTypes(owner, -1, true);
    if (ticketType == -1)
        return false;
    if (!QuestionBox(QStringLiteral("A törlés nem visszafordítható. Folytassam?"),
                     QStringLiteral("Megerősítés"), owner))
        return false;
    DeletePassesOfType(ticketType);
    InfoBox(QStringLiteral("Jegyek törlése kész."), owner);
    return true;
}

bool ChangePassExpiry(QWidget* owner, int passKey)
{
    // The date box starts at the pass's current expiry, or today when it has none.
    QDate date = PassExpiryOrToday(passKey);
    if (!AskDate(owner, date, QStringLiteral("Új lejárat")))
        return false;
    SetPassExpiry(passKey, date);
    return true;
}

bool DeletePass(QWidget* owner, int passKey)
{
    if (!ConfirmRowDelete(owner))
        return false;
    DeletePassRow(passKey);
    return true;
}

bool GenerateCards(QWidget* owner)
{
    if (!RequireRight(Right::Rendszergazda, owner))
        return false;
    if (!QuestionBox(QStringLiteral("Valóban generálsz belépőkártyákat?"), QStringLiteral("Megerősítés"),
                     owner))
        return false;
    InsertGeneratedCards();
    return true;
}
