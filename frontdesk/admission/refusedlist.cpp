/*
 * Shows the journal's refused admissions in a modal list window on the given journal connection,
 * read by the journal's own query and sorted by time, with sorszam as each row's key.
 */
#include "admission/refusedlist.h"

#include "admission/journal.h"
#include "ui/listwindow.h"

#include <QString>

void ShowRefusedAdmissions(const QString& journalConnection, int fontSize, QWidget* owner)
{
    ListWindowSpec spec;
    spec.objectName = QStringLiteral("Tfrm_Visszautasitott");
    spec.title = QStringLiteral("Visszautasított belépések");
    spec.caption = QStringLiteral("Kapcsolat nélkül beengedett, utólag visszautasított belépések");
    spec.keyField = QStringLiteral("sorszam");
    spec.sortField = QStringLiteral("ido");
    spec.sql = RefusedAdmissionsSql();
    // The third values add up to 1 across the seven columns.
    spec.columns = {{QStringLiteral("ido"), QStringLiteral("Időpont"), 0.16, true},
                    {QStringLiteral("kartya"), QStringLiteral("Kártya"), 0.1, true},
                    {QStringLiteral("ugyfel_nev"), QStringLiteral("Vendég"), 0.18},
                    {QStringLiteral("jegy_nev"), QStringLiteral("Jegy"), 0.12},
                    {QStringLiteral("egyseg"), QStringLiteral("Egység"), 0.06},
                    {QStringLiteral("felhasznalo"), QStringLiteral("Felhasználó"), 0.1},
                    {QStringLiteral("uzenet"), QStringLiteral("A kiszolgáló válasza"), 0.28}};
    spec.fontSize = fontSize;
    spec.connectionName = journalConnection;
    ListWindow window(spec, owner);
    window.addCloseAction();
    window.openList();
    window.runModal();
}
