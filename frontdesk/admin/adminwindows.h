#pragma once

class QWidget;

// The settings window (the caller reads the settings row again afterwards)
// and the free SQL window.
void ShowSettingsWindow(QWidget* owner);
void OpenSqlWindow(QWidget* owner);

// The login dialog (window Tfrm_Login). True after a successful login: the
// run record then holds the user's rights, and Felhasznalo the typed code.
// False when it was closed in any other way; the start-up then ends the
// program.
bool RunLogin(QWidget* owner = nullptr);

// The modal user list (window Tfrm_Felhasznalo) with its editor.
void ShowUsers(QWidget* owner = nullptr);
