/*
 * Runs a guest deletion through three checks in order: the master-data right, then no usable
 * occasions left, then the operator's confirmation. Only after all three pass is the guest flagged
 * as deleted.
 */
#include "common/guestdelete.h"

#include "common/gueststore.h"
#include "common/rights.h"
#include "ui/messageboxes.h"

bool DeleteGuestAsked(int guestKey, QWidget* owner)
{
    if (!RequireRight(Right::Torzsszerkeszt, owner))
        return false;
    if (UsableOccasions(guestKey) > 0) {
        ErrorBox(QStringLiteral("Ehhez a kártyához még van belépőjegy, nem törölhető."), owner);
        return false;
    }
    if (!ConfirmRowDelete(owner))
        return false;
    MarkGuestDeleted(guestKey);
    return true;
}
