/*
 * Reads and writes the beallit settings row. Its flags are stored as 'I' or 'N', and its guest key
 * may be NULL.
 */
#include "common/venuesettings.h"

#include "core/sqlexec.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Quoted SQL literal for a flag column.
QString YesNo(bool value)
{
    return value ? QStringLiteral("'I'") : QStringLiteral("'N'");
}

// A zero or negative key is stored as NULL.
QString GuestOrNull(int guestKey)
{
    return guestKey > 0 ? QString::number(guestKey) : QStringLiteral("NULL");
}

} // namespace

VenueSettings ReadVenueSettings(QSqlDatabase db)
{
    QSqlQuery q = OpenQuery(
        QStringLiteral("SELECT vanbelep, nyomblokk, vanmindenki, kasszaugyfel FROM beallit LIMIT 1;"), db);
    VenueSettings settings;
    // With no row, the VenueSettings defaults come back: every flag false and no guest.
    if (!q.next())
        return settings;
    // Only an exact "I" counts as set; NULL or any other value reads as false.
    const auto yes = [&](int column) { return q.value(column).toString() == QLatin1String("I"); };
    settings.loginRequired = yes(0);
    settings.printReceipts = yes(1);
    settings.bulkActions = yes(2);
    // A NULL guest reads as 0 through toInt.
    settings.cashSaleGuest = q.value(3).toInt();
    return settings;
}

void SaveVenueSettings(const VenueSettings& settings, QSqlDatabase db)
{
    // An empty table gets one row inserted. Otherwise the UPDATE has no WHERE, so it changes every
    // row present.
    if (SqlInt(QStringLiteral("SELECT COUNT(*) FROM beallit;"), 0, db) == 0) {
        ExecSql(QStringLiteral("INSERT INTO beallit (vanbelep, nyomblokk, vanmindenki, kasszaugyfel) "
                               "VALUES (%1, %2, %3, %4);")
                    .arg(YesNo(settings.loginRequired), YesNo(settings.printReceipts),
                         YesNo(settings.bulkActions), GuestOrNull(settings.cashSaleGuest)),
                db);
        return;
    }
    ExecSql(QStringLiteral("UPDATE beallit SET vanbelep = %1, nyomblokk = %2, vanmindenki = %3, "
                           "kasszaugyfel = %4;")
                .arg(YesNo(settings.loginRequired), YesNo(settings.printReceipts),
                     YesNo(settings.bulkActions), GuestOrNull(settings.cashSaleGuest)),
            db);
}
