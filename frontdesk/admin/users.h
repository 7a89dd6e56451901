#pragma once

class QWidget;

// The modal user list (window Tfrm_Felhasznalo) with its editor.
void ShowUsers(QWidget* owner = nullptr);
