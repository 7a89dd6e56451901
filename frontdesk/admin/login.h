#pragma once

class QWidget;

// The login dialog (window Tfrm_Login). True after a successful login: the
// run record then holds the user's rights, and Felhasznalo the typed code.
// False when it was closed in any other way; the start-up then ends the
// program.
bool RunLogin(QWidget* owner = nullptr);
