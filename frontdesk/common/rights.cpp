/*
 * Maps the Right enum onto permission column names and onto the flags of a TBeall, and checks
 * rights against the current settings from Beall(). RequireRight shows an error box when a right
 * is missing. MayEditMasterData accepts either of two rights.
 */
#include "common/rights.h"

#include "ui/messageboxes.h"

namespace {
// Indexed by the enum's integer value, so the entries must stay in the same order as the Right
// enumerators.
const char* const kRightColumns[kRightCount] = {"rendszergazda", "torzsszerkeszt", "csakelad",
                                                "nyomtathat",    "excelbe",        "kasszanez",
                                                "lehetuj",       "lehetmodosit"};
} // namespace

QString RightColumn(Right right)
{
    return QString::fromLatin1(kRightColumns[static_cast<int>(right)]);
}

bool HasRight(const TBeall& beall, Right right)
{
    switch (right) {
    case Right::Rendszergazda:
        return beall.Rendszergazda;
    case Right::Torzsszerkeszt:
        return beall.Torzsszerkeszt;
    case Right::Csakelad:
        return beall.Csakelad;
    case Right::Nyomtathat:
        return beall.Nyomtathat;
    case Right::Excelbe:
        return beall.Excelbe;
    case Right::Kasszanez:
        return beall.Kasszanez;
    case Right::Lehetuj:
        return beall.Lehetuj;
    case Right::Lehetmodosit:
        return beall.Lehetmodosit;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

bool RequireRight(Right right, QWidget* owner)
{
    if (HasRight(Beall(), right))
        return true;
    ErrorBox(QStringLiteral("Nincs jogosultság a művelethez."), owner);
    return false;
}

bool MayEditMasterData()
{
    return HasRight(Beall(), Right::Rendszergazda) || HasRight(Beall(), Right::Torzsszerkeszt);
}
