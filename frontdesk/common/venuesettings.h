#pragma once

#include "core/connection.h"

#include <QSqlDatabase>

// The venue-wide settings of the single beallit row: the settings window
// edits them, the start reads them into the run record.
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
