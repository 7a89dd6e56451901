/*
 * Moves configuration keys between the configuration file and both the run record and the main
 * window's geometry. LoadSettings first lets the caller's chooser pick a connection entry when the
 * file names any. It then reads the remaining keys through ReadSettingsKeys. SaveSettings writes
 * those same keys back but not the connection choice. A missing key falls back to the default
 * given at its read.
 */
#include "common/settings.h"

#include "core/connectionlist.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/textfields.h"
#include "ui/printers.h"

#include <QDir>

namespace {
// Default for both FormatFt and FormatDb when the file lacks them.
const QString kDefaultFormat = QStringLiteral("### ### ##0");
} // namespace

LoadSettingsResult LoadSettings(const IniFile& ini, TBeall& beall, MainGeometry& geometry,
                                const ChooseDatabaseFn& chooseDatabase)
{
    const StartupChoices choices = ReadStartupChoices(ini);
    // Without named entries the connection is cleared, so the run record keeps no earlier string
    // or TLS settings.
    if (choices.labels.isEmpty()) {
        beall.ConStr.clear();
        beall.ConTls = {};
    } else {
        const int chosen = chooseDatabase(choices, QStringLiteral("Ovix.Net program adatbázis választás"));
        // A cancelled chooser stops the start before any key is read, so the run record's settings
        // are left untouched.
        if (chosen < 0)
            return LoadSettingsResult::Aborted;
        // A position at or past entries.size() skips both assignments, so a ConStr set during the
        // chooser (after "Új") stays as it is.
        if (chosen < choices.entries.size()) {
            beall.ConStr = choices.entries[chosen];
            // value() gives default TLS settings when the TLS list has nothing at this position.
            beall.ConTls = choices.tls.value(chosen);
        }
    }
    ReadSettingsKeys(ini, beall, geometry);
    return LoadSettingsResult::Ready;
}

void ReadSettingsKeys(const IniFile& ini, TBeall& beall, MainGeometry& geometry)
{
    beall.Pictures =
        ini.read(QStringLiteral("Pictures"), QStringLiteral("Pictures"), DataDir() + QStringLiteral("/Pics"));
    if (!beall.Pictures.isEmpty())
        QDir().mkpath(beall.Pictures); // a failure shows later, when a photo is needed

    beall.AutoSave = ini.readBool(QStringLiteral("Database"), QStringLiteral("AutoSave"), false);
    beall.SavePath = ini.read(QStringLiteral("Database"), QStringLiteral("SavePath"), QString());
    beall.FormatFt = ini.read(QStringLiteral("Defaults"), QStringLiteral("FormatFt"), kDefaultFormat);
    beall.FormatDb = ini.read(QStringLiteral("Defaults"), QStringLiteral("FormatDb"), kDefaultFormat);
    beall.FullScreen = ini.readBool(QStringLiteral("Screen"), QStringLiteral("FullScreen"), true);

    geometry.left = ini.readInt(QStringLiteral("Screen"), QStringLiteral("Left"), 0);
    geometry.top = ini.readInt(QStringLiteral("Screen"), QStringLiteral("Top"), 0);
    geometry.width = ini.readInt(QStringLiteral("Screen"), QStringLiteral("Width"), 777);
    geometry.height = ini.readInt(QStringLiteral("Screen"), QStringLiteral("Height"), 550);

    // A stored FontSize outside the range 8 to 11 is replaced by 9. For example, a stored 14 gives
    // 9, while a stored 10 stays 10.
    beall.FontSize =
        InRangeOr(8, 11, ini.readInt(QStringLiteral("Defaults"), QStringLiteral("FontSize"), 9), 9);
    // Without a PrinterName key, the name from DefaultPrinterName() is taken.
    beall.PrinterName =
        ini.read(QStringLiteral("Printer"), QStringLiteral("PrinterName"), DefaultPrinterName());
    beall.Preview = ini.readBool(QStringLiteral("Printer"), QStringLiteral("Preview"), true);
}

// Writes back every key that ReadSettingsKeys reads. The connection choice is not stored here.
void SaveSettings(const IniFile& ini, const TBeall& beall, const MainGeometry& geometry)
{
    ini.writeBool(QStringLiteral("Database"), QStringLiteral("AutoSave"), beall.AutoSave);
    ini.write(QStringLiteral("Database"), QStringLiteral("SavePath"), beall.SavePath);
    ini.write(QStringLiteral("Defaults"), QStringLiteral("FormatFt"), beall.FormatFt);
    ini.write(QStringLiteral("Defaults"), QStringLiteral("FormatDb"), beall.FormatDb);
    ini.writeBool(QStringLiteral("Screen"), QStringLiteral("FullScreen"), beall.FullScreen);
    ini.writeInt(QStringLiteral("Defaults"), QStringLiteral("FontSize"), beall.FontSize);
    ini.write(QStringLiteral("Printer"), QStringLiteral("PrinterName"), beall.PrinterName);
    ini.writeBool(QStringLiteral("Printer"), QStringLiteral("Preview"), beall.Preview);
    ini.write(QStringLiteral("Pictures"), QStringLiteral("Pictures"), beall.Pictures);
    ini.writeInt(QStringLiteral("Screen"), QStringLiteral("Left"), geometry.left);
    ini.writeInt(QStringLiteral("Screen"), QStringLiteral("Top"), geometry.top);
    ini.writeInt(QStringLiteral("Screen"), QStringLiteral("Width"), geometry.width);
    ini.writeInt(QStringLiteral("Screen"), QStringLiteral("Height"), geometry.height);
}
