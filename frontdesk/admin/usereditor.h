#pragma once

#include <QString>
#include <optional>

class QWidget;

// The user editor (window Tfrm_FelhasznaloSzerkeszt): a new user when code
// is none, else the user of that code. The stored code after "OK", nothing
// when closed otherwise.
std::optional<QString> EditUser(QWidget* owner, const std::optional<QString>& code);
