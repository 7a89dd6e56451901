#pragma once

#include "common/runstate.h"
#include "core/connection.h"
#include "core/connectionlist.h"
#include "core/tabledump.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QWidget;

// What the rest of the front desk uses of its start and end: the steps that
// need no window, the connection windows, the about box, the exit dump.

// Opens the main connection from beall.ConStr (fields: database, host, port,
// user, password, display name) with the TLS settings beall.ConTls, and sets
// AdatbazisNev and the application title. Throws OvixError for a port that
// is not a whole number and SqlError when the server refuses.
void OpenMainConnection(TBeall& beall);

// Empty when the database carries exactly this program's version, else the
// message to show. A plain text comparison: newer is refused like older.
QString VersionMismatchMessage(const QString& databaseVersion);
QString ReadDatabaseVersion(QSqlDatabase db = MainConnection());

// Reads the first row of beallit into the run record.
void LoadBeallitValues(TBeall& beall);

// Without a login the desk runs as "rendszergazda" with every right but
// csakelad.
void GrantNoLoginRights(TBeall& beall);

// The exit dump when AutoSave is on and SavePath names an existing folder.
// Every failure is silent, a lost or unreachable server included: it works on
// a connection of its own with short time-outs, and the day's earlier dump is
// replaced only by a complete one. Returns whether a dump was written. The
// desk shows no progress at its end; `progress` is called as for any dump.
bool TakeExitDump(const TBeall& beall, QSqlDatabase main = MainConnection(),
                  const DumpProgress& progress = {});

// The first-run connection dialog (window Tfrm_Init). On OK it sets
// Beall().ConStr to the entry exactly as typed and Beall().ConTls to its TLS
// settings, stores them under the smallest free key of the connection list
// and returns true; "Mégsem" stores nothing.
bool NewConnectionDialog(QWidget* owner = nullptr);

// The database chooser of the start (window Tfrm_AdatbazisNyit) over the
// labels of the choices; an entry is tested with its TLS settings. Returns
// the chosen position once its entry has answered, labels.size() after "Új"
// (the first-run dialog has then set Beall().ConStr), or -1 when cancelled.
// A single entry that answers is chosen without showing the window.
int ChooseDatabase(const StartupChoices& choices, const QString& caption);

// The connection list editor "Tárhelyek" (window Tfrm_Adatbazis). The file's
// connection list is rewritten in the editor's order when it closes, also
// when nothing changed; the open connection of the program is not touched.
void EditConnectionList(QWidget* owner = nullptr);

// The product picture over the desk at start; it fades out by itself and
// never blocks the main window.
void ShowSplash();

// For the whole program, a turn of the mouse wheel becomes an arrow key of the
// focused widget.
void TurnWheelIntoArrows(QCoreApplication& app);

// The modal about box "Névjegy".
void ShowAboutBox(QWidget* owner, int fontSize);

// For a start that nobody watches ("--check-start"): every message goes to
// the error output instead of a box, and every dialog and question is
// declined, so a start that needs an answer (the first connection, a choice
// among several databases, a login) stops instead of waiting.
void AnswerUnattended();
