#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The venue-wide settings of the single beallit row that the settings
// window edits.
struct VenueSettings
{
    bool loginRequired = false; // vanbelep
    bool printReceipts = false; // nyomblokk
    bool bulkActions = false;   // vanmindenki
    int cashSaleGuest = 0;      // kasszaugyfel; 0 stands for NULL
};

VenueSettings ReadVenueSettings(QSqlDatabase db = MainConnection());
// Stores the four values in the row; a database without the row gets one.
void SaveVenueSettings(const VenueSettings& settings, QSqlDatabase db = MainConnection());
// The refusal of the settings, or nothing when they may be stored: the
// login may be asked only while an administrator can log in, or the next
// start would lock everybody out.
std::optional<QString> VenueSettingsRefusal(const VenueSettings& settings,
                                            QSqlDatabase db = MainConnection());
// "name (card)" of the guest, empty when no guest has that key.
QString CashSaleGuestCaption(int guestKey, QSqlDatabase db = MainConnection());
