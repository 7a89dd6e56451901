#pragma once

#include "runstate.h"

class QWidget;

// The rights of the logged-in user, one per rights column of felhasznalo.
enum class Right {
    None,
    Rendszergazda,
    Torzsszerkeszt,
    Csakelad,
    Nyomtathat,
    Excelbe,
    Kasszanez,
    Lehetuj,
    Lehetmodosit
};

// None is always granted.
bool HasRight(const TBeall& beall, Right right);

// A handler's own check: shows "Nincs jogosultság a művelethez." and returns
// false when the user lacks the right.
bool RequireRight(Right right, QWidget* owner = nullptr);
