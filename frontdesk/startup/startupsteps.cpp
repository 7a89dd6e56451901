/*
 * Carries out the start steps that need no window, working on the run record. They open the main
 * connection from the stored connection string, compare versions, read the venue settings, and
 * grant full rights when no login is used.
 */
#include "common/programinfo.h"
#include "common/venuesettings.h"
#include "core/connectionlist.h"
#include "core/sqlexec.h"
#include "startup/startupwindows.h"

#include <QVariant>

namespace {
constexpr int kDeskConnectSeconds = 5;
} // namespace

void OpenMainConnection(TBeall& beall)
{
    ConnectionEntry entry = ConnectionEntry::parse(beall.ConStr);
    // The TLS settings come from the run record and replace whatever parse set.
    entry.tls = beall.ConTls;
    ConnectionParams params = entry.params();
    // A server out of reach is noticed within a few seconds, after which the
    // quick entry admits from the desk's journal instead of waiting.
    params.connectSeconds = kDeskConnectSeconds;
    // The name and the title are set before opening, so they show the chosen entry even when
    // OpenConnection throws.
    beall.AdatbazisNev = entry.displayName;
    SetApplicationTitle(QStringLiteral("Ovix.Net - ") + beall.AdatbazisNev);
    OpenConnection(params, MainConnectionName(), SessionKind::Desk);
}

QString VersionMismatchMessage(const QString& databaseVersion)
{
    // An exact text match: "1.2" against "1.2.0" counts as a mismatch.
    if (databaseVersion == ProgramVersion())
        return QString();
    return QStringLiteral("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\n"
                          "adatbázis : %1\nprogram: %2")
        .arg(databaseVersion, ProgramVersion());
}

QString ReadDatabaseVersion(QSqlDatabase db)
{
    // The highest verzio value is taken as the database's version; QString() is passed as SqlStr's
    // default.
    return SqlStr(QStringLiteral("SELECT MAX(verzio) FROM verzio;"), QString(), db);
}

void LoadBeallitValues(TBeall& beall)
{
    const VenueSettings settings = ReadVenueSettings();
    beall.Vanbelep = settings.loginRequired;
    beall.Vanmindenki = settings.bulkActions;
    beall.Nyomblokk = settings.printReceipts;
    beall.Kasszaugyfel = settings.cashSaleGuest;
}

void GrantNoLoginRights(TBeall& beall)
{
    // Every right flag is set on except Csakelad, which is set off.
    beall.Felhasznalo = QStringLiteral("rendszergazda");
    beall.Rendszergazda = true;
    beall.Torzsszerkeszt = true;
    beall.Csakelad = false;
    beall.Nyomtathat = true;
    beall.Excelbe = true;
    beall.Kasszanez = true;
    beall.Lehetuj = true;
    beall.Lehetmodosit = true;
}
