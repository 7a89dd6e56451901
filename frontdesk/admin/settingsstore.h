#pragma once

#include "common/venuesettings.h"
#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The refusal of the settings, or nothing when they may be stored: the
// login may be asked only while an administrator can log in, or the next
// start would lock everybody out.
std::optional<QString> VenueSettingsRefusal(const VenueSettings& settings,
                                            QSqlDatabase db = MainConnection());
// "name (card)" of the guest, empty when no guest has that key.
QString CashSaleGuestCaption(int guestKey, QSqlDatabase db = MainConnection());
