#pragma once

#include "core/errors.h"
#include "desk/entrystore.h"

// A card scanned on the quick-entry page, as the desk makes it, for tests
// that only care whether an entry was made: a card without a usable pass
// ends as the refusal the operator would see.
inline PassEntry AdmitByPass(int ticketType, const QString& card, const QString& user, int units,
                             QSqlDatabase db = MainConnection())
{
    const CardScan scan = ScanCard(
        ticketType, card, user, units, [](const CardOwner&) {}, db);
    if (!scan.owner.hasUsablePass)
        throw SqlError(QStringLiteral("Nincs felhasználható egység."), 0);
    return scan.entry;
}

// A one-time ticket's code scanned on the same page.
inline OneTimeResult AdmitOneTimeTicket(const QString& code, const QString& user,
                                        QSqlDatabase db = MainConnection())
{
    return ScanCard(
               1, code, user, 1, [](const CardOwner&) {}, db)
        .oneTime;
}
