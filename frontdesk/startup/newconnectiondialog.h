#pragma once

class QWidget;

// The first-run connection dialog (window Tfrm_Init). On OK it sets
// Beall().ConStr to the entry exactly as typed and Beall().ConTls to its TLS
// settings, stores them under the smallest free key of the connection list
// and returns true; "Mégsem" stores nothing.
bool NewConnectionDialog(QWidget* owner = nullptr);
