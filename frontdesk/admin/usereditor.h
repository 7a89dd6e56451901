#pragma once

#include "admin/userstore.h"

#include <optional>

class QWidget;

// The user editor (window Tfrm_FelhasznaloSzerkeszt) over one user: a new one
// when originalCode is empty, else the row of that code. OK checks the input
// and stores the row; when the database refuses it, the error is shown and
// the editor stays open. True when the row was stored.
bool EditUser(UserRecord& user, const std::optional<QString>& originalCode, QWidget* owner = nullptr);
