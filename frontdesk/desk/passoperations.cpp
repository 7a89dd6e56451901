#include "passoperations.h"

// Entry points of the pass operations; they are not built yet, so for now
// each one does nothing and changes nothing.

bool BuyProductForGuest(QWidget*, int)
{
    return false;
}

bool GivePassToEveryone(QWidget*, QProgressBar*)
{
    return false;
}

bool DeletePassesOfEveryone(QWidget*)
{
    return false;
}

bool ChangePassExpiry(QWidget*, int, int)
{
    return false;
}

bool DeletePass(QWidget*, int, int)
{
    return false;
}

bool GenerateCards(QWidget*)
{
    return false;
}
