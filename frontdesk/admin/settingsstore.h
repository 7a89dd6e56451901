#pragma once

#include "common/venuesettings.h"
#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>

struct TBeall;

// What the settings window "Beállítások" shows and hands back: the desk's own
// settings (kept in the configuration file) and the venue's.
struct SettingsRecord
{
    bool fullScreen = false;
    QString printerName;
    bool preview = false;
    bool autoSave = false;
    QString savePath;
    QString pictures;
    QString formatDb;
    QString formatFt;
    VenueSettings venue;
    QString cashSaleGuestCaption; // shown beside the venue's cash sale guest
};

// The desk's settings from the run record, the venue's from the database.
SettingsRecord LoadSettingsRecord(const TBeall& beall, QSqlDatabase db = MainConnection());
// Takes the desk's settings into the run record and stores the venue's. A
// text the configuration file cannot keep, or the login asked while no
// administrator can log in (the next start would lock everybody out), is
// refused (FieldRefusal) before anything is taken; a database error comes
// after the desk's settings are taken.
void SaveSettingsRecord(const SettingsRecord& value, TBeall& beall, QSqlDatabase db = MainConnection());
// "name (card)" of the guest, empty when no guest has that key.
QString CashSaleGuestCaption(int guestKey, QSqlDatabase db = MainConnection());
