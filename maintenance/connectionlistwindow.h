#pragma once

class QWidget;

// The connection list window "Adatbázisok" (Tfrm_AdatbazisUpd): entries are
// only added and tested here. The configuration file's list is rewritten in
// the window's order when it closes, also when nothing changed. A stored port
// that is not a whole number keeps the window closed (OvixError) and the list
// as it was.
void EditConnectionListUpd(QWidget* owner = nullptr);
