/*
 * Builds the queries for the card prints and opens the guest list for them. CardGuestsSql selects
 * live guests in card order, narrowed to one guest when a key is given. PassPictureRowsSql counts
 * from 1 to kPassPictureCards with a recursive CTE, so the picture sheet gets one row per card.
 * OpenCardGuests sets and opens the SQL, and closes the set when the database refuses it.
 */
#include "reports/cardstore.h"

#include "core/dataset.h"
#include "core/errors.h"
#include "core/querytext.h"

QStringList CardGuestsSql(int guestKey)
{
    QStringList lines = {QStringLiteral("SELECT ugyfel,kartya,ugyfel_nev"), QStringLiteral("FROM ugyfel"),
                         QStringLiteral("WHERE torolve = 'N'"), QStringLiteral("ORDER BY kartya;")};
    if (guestKey != -1)
        AppendWhere(lines, QStringLiteral(" AND (ugyfel = %1)").arg(guestKey));
    return lines;
}

QStringList PassPictureRowsSql()
{
    return {QStringLiteral("WITH RECURSIVE lap (a) AS"),
            QStringLiteral("(SELECT 1 UNION ALL SELECT a + 1 FROM lap WHERE a < %1)").arg(kPassPictureCards),
            QStringLiteral("SELECT a FROM lap;")};
}

void OpenCardGuests(DataSet& guests, int guestKey)
{
    guests.setSql(CardGuestsSql(guestKey));
    try {
        guests.open();
    } catch (const SqlError&) {
        // Only SqlError is caught; any other exception reaches the caller.
        guests.close();
    }
}
