#pragma once

#include "common/runstate.h"

#include <QString>

class QWidget;

// The rights of a user, one per rights column of felhasznalo, in the
// table's order.
enum class Right {
    Rendszergazda,
    Torzsszerkeszt,
    Csakelad,
    Nyomtathat,
    Excelbe,
    Kasszanez,
    Lehetuj,
    Lehetmodosit
};
constexpr int kRightCount = 8;

// The felhasznalo column of the right.
QString RightColumn(Right right);

// Whether the logged-in user of the run record has the right.
bool HasRight(const TBeall& beall, Right right);

// A handler's own check: shows "Nincs jogosultság a művelethez." and returns
// false when the user lacks the right.
bool RequireRight(Right right, QWidget* owner = nullptr);

// Only these users create, edit and delete ticket types and products.
bool MayEditMasterData();
