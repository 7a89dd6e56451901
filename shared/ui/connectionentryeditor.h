#pragma once

#include "startup/connectionrows.h"

class QWidget;

// The entry editor of the connection list (window Tfrm_Adatbazis_Szerkeszt).
// True with the edited row on OK; the row is left unchanged otherwise.
bool EditConnectionRow(ConnectionRow& row, QWidget* owner = nullptr);
