#include "admin/settingsstore.h"

#include "admin/userstore.h"
#include "core/sqlexec.h"

#include <QSqlQuery>
#include <QVariant>

std::optional<QString> VenueSettingsRefusal(const VenueSettings& settings, QSqlDatabase db)
{
    if (!settings.loginRequired || AdministratorCount(db) > 0)
        return std::nullopt;
    return QStringLiteral(
        "A „Belépésnél jelszót kér” csak akkor kapcsolható be, ha van jelszóval rendelkező, "
        "rendszergazda jogú felhasználó, különben a következő indításkor senki sem tudna "
        "belépni. Előbb vegyen fel egyet a Rendszer / Felhasználók ablakban.");
}

QString CashSaleGuestCaption(int guestKey, QSqlDatabase db)
{
    return SqlStr(QStringLiteral("SELECT CONCAT(COALESCE(ugyfel_nev,''), ' (',COALESCE(kartya,''),')') "
                                 "FROM ugyfel WHERE ugyfel = %1;")
                      .arg(qMax(guestKey, 0)),
                  QString(), db);
}
