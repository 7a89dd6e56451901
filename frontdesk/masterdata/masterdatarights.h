#pragma once

#include "desk/rights.h"

// Only these users create, edit and delete ticket types and products.
inline bool MayEditMasterData()
{
    return HasRight(Beall(), Right::Rendszergazda) || HasRight(Beall(), Right::Torzsszerkeszt);
}
