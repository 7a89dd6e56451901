/*
 * Moves the settings window's values between the run record, the database and a SettingsRecord.
 * Two tables pair each desk setting's member in the record with its member in the run record, with
 * flags and texts kept in separate lists by type. Loading copies run record to record and saving
 * copies back through those tables. Venue settings go through ReadVenueSettings and
 * SaveVenueSettings on the given connection. Saving checks every text and the login rule before
 * copying anything, so a refusal leaves the run record untouched.
 */
#include "admin/settingsstore.h"

#include "admin/userstore.h"
#include "common/runstate.h"
#include "core/editrow.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/storabletext.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>
#include <utility>

namespace {

// The desk's settings: the record's member and the run record's.
template <typename T> using DeskSetting = std::pair<T SettingsRecord::*, T TBeall::*>;

const QList<DeskSetting<bool>> kDeskFlags{{&SettingsRecord::fullScreen, &TBeall::FullScreen},
                                          {&SettingsRecord::preview, &TBeall::Preview},
                                          {&SettingsRecord::autoSave, &TBeall::AutoSave}};
const QList<DeskSetting<QString>> kDeskTexts{{&SettingsRecord::printerName, &TBeall::PrinterName},
                                             {&SettingsRecord::savePath, &TBeall::SavePath},
                                             {&SettingsRecord::pictures, &TBeall::Pictures},
                                             {&SettingsRecord::formatDb, &TBeall::FormatDb},
                                             {&SettingsRecord::formatFt, &TBeall::FormatFt}};

} // namespace

SettingsRecord LoadSettingsRecord(const TBeall& beall, QSqlDatabase db)
{
    SettingsRecord value;
    for (const auto& [record, run] : kDeskFlags)
        value.*record = beall.*run;
    for (const auto& [record, run] : kDeskTexts)
        value.*record = beall.*run;
    value.venue = ReadVenueSettings(db);
    value.cashSaleGuestCaption = CashSaleGuestCaption(value.venue.cashSaleGuest, db);
    return value;
}

void SaveSettingsRecord(const SettingsRecord& value, TBeall& beall, QSqlDatabase db)
{
    // The local values first: the configuration file must be able to keep
    // them when the program ends.
    const QList<TextField<SettingsRecord>> texts = {
        {QStringLiteral("PrinterNameBox"), QStringLiteral("Nyomtató (80mm grafikus)"),
         &SettingsRecord::printerName},
        {QStringLiteral("SavePathBox"), QStringLiteral("Mentés mappája"), &SettingsRecord::savePath},
        {QStringLiteral("PicturesBox"), QStringLiteral("Képek mappája"), &SettingsRecord::pictures},
        {QStringLiteral("FormatDbBox"), QStringLiteral("Mennyiség formátuma"), &SettingsRecord::formatDb},
        {QStringLiteral("FormatFtBox"), QStringLiteral("Pénznem formátuma"), &SettingsRecord::formatFt}};
    // A failing text check is rethrown as a FieldRefusal naming its box, such as "SavePathBox", so
    // the window can point at that box. The first failing text stops the save.
    for (const TextField<SettingsRecord>& text : texts) {
        try {
            RequireConfigurableText(value.*text.member, text.caption);
        } catch (const OvixError& e) {
            throw FieldRefusal(e.message(), text.box);
        }
    }
    // Checked after the texts, so a bad text is reported first. Only switching the login on
    // consults the database.
    if (value.venue.loginRequired && AdministratorCount(db) == 0)
        throw FieldRefusal(
            QStringLiteral(
                "A „Belépésnél jelszót kér” csak akkor kapcsolható be, ha van jelszóval rendelkező, "
                "rendszergazda jogú felhasználó, különben a következő indításkor senki sem tudna "
                "belépni. Előbb vegyen fel egyet a Rendszer / Felhasználók ablakban."),
            QStringLiteral("VanbelepBox"));
    for (const auto& [record, run] : kDeskFlags)
        beall.*run = value.*record;
    for (const auto& [record, run] : kDeskTexts)
        beall.*run = value.*record;
    SaveVenueSettings(value.venue, db);
}

QString CashSaleGuestCaption(int guestKey, QSqlDatabase db)
{
    // A negative key is queried as 0. COALESCE keeps a NULL name or card from turning the whole
    // CONCAT into NULL: for example, a guest with no card gives "Kiss Éva 15 ()".
    return SqlStr(QStringLiteral("SELECT CONCAT(COALESCE(ugyfel_nev,''), ' (',COALESCE(kartya,''),')') "
                                 "FROM ugyfel WHERE ugyfel = %1;")
                      .arg(qMax(guestKey, 0)),
                  QString(), db);
}
