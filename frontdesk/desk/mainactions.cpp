/*
 * Holds the fixed table of the main window's commands and turns it into QAction objects. Each spec
 * carries the command's texts, who sees it and two optional rights. BuildSpecs lists the fixed
 * commands and then the quick-entry page's ticket slots, and MainActionSpecs builds that list once
 * for every later reader. ActionShownFor decides from the settings record whether a command is
 * shown, and CreateMainActions makes one action per spec, keyed by its name, with a platform style
 * icon for the names IconOf knows.
 */
#include "desk/mainactions.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QStyle>

namespace {

using S = ShownFor;
using R = Right;
// An action that needs no right of its own.
constexpr std::optional<Right> Anyone;

// ActionShownFor reads shownRight only for AdminOr specs, and every AdminOr row below gives one.
QList<MainActionSpec> BuildSpecs()
{
    // GuestPage places actions by these name strings, so an entry renamed here must be renamed
    // there too.
    QList<MainActionSpec> specs = {
        {"aUj", "Új", "Rekordok", "Ins", "", S::Everybody, Anyone, Anyone}, // lehetuj: guest page only
        {"aSzerkeszt", "Szerkeszt", "Rekordok", "F2", "", S::Everybody, Anyone, Anyone},
        {"aTorol", "Töröl", "Rekordok", "Ctrl+Del", "", S::Everybody, Anyone, R::Torzsszerkeszt},
        {"aNyomtat", "Jegyek részletes", "Nyomtat", "Ctrl+P", "Nyomtat", S::AdminOr, R::Nyomtathat,
         R::Nyomtathat},
        {"aExcelbe", "Excelbe...", "Rekordok", "Ctrl+E", "", S::AdminOr, R::Excelbe, R::Excelbe},
        {"aHtml", "HTML export", "Rekordok", "Ctrl+H", "", S::AdminOr, R::Excelbe, R::Excelbe},
        {"aBezar", "Bezár", "Rekordok", "", "", S::Everybody, Anyone, Anyone},
        {"aFelhasznalo", "Felhasználók", "Rendszer", "", "", S::Admin, Anyone, R::Rendszergazda},
        {"aSQL", "Szabad lekérdezés", "Rendszer", "", "", S::Admin, Anyone, R::Rendszergazda},
        {"aBeallit", "Beállítások", "Rendszer", "Alt+Return", "", S::Admin, Anyone, R::Rendszergazda},
        {"aTorzsJegy", "Jegyek", "Törzsadatok", "", "", S::AdminOr, R::Torzsszerkeszt, R::Torzsszerkeszt},
        {"aTorzsTermek", "Termékek", "Törzsadatok", "", "", S::AdminOr, R::Torzsszerkeszt, R::Torzsszerkeszt},
        {"aSugo", "Súgó", "Súgó", "F1", "", S::Everybody, Anyone, Anyone},
        {"aHonlap", "Vemora honlapja", "Súgó", "", "", S::Everybody, Anyone, Anyone},
        {"aLevel", "Levélküldés Vemoranak", "Súgó", "", "", S::Everybody, Anyone, Anyone},
        {"aNevjegy", "Névjegy", "Súgó", "", "", S::Everybody, Anyone, Anyone},
        {"aBetuNovel", "Betűméret növelése", "Nézet", "F11", "", S::Everybody, Anyone, Anyone},
        {"aBetuCsokkent", "Betűméret csökkentése", "Nézet", "F12", "", S::Everybody, Anyone, Anyone},
        {"aAdatbazisok", "Adatbázisok", "Rendszer", "", "", S::Admin, Anyone, R::Rendszergazda},
        {"aFrissit", "Frissít", "Rekordok", "F5", "", S::Everybody, Anyone, Anyone},
        {"aVesz", "Termék vesz", "Termék", "F3", "", S::Everybody, Anyone, Anyone},
        {"aNyomtat2", "Jegyek részletes: aktuális kártya", "Nyomtat", "", "", S::AdminOr, R::Nyomtathat,
         Anyone},
        {"aFelhasznal", "Jegyek felhasználása", "Nyomtat", "", "", S::AdminOr, R::Nyomtathat, R::Nyomtathat},
        {"aFelhasznal2", "Jegyek felhasználása: aktuális kártya", "Nyomtat", "", "", S::Everybody, Anyone,
         Anyone},
        {"aFelhasznalOssz", "Jegyek felhasználása összesen", "Nyomtat", "", "", S::AdminOr, R::Nyomtathat,
         R::Nyomtathat},
        {"aFelhasznalOssz2", "Jegyek felhasználása összesen: aktuális kártya", "Nyomtat", "", "",
         S::Everybody, Anyone, R::Nyomtathat},
        {"aUgyfelBetolt", "Ügyféltörzs import", "Rekordok", "", "", S::AdminOr, R::Torzsszerkeszt,
         R::Rendszergazda},
        {"aKartyaNyom", "Kártyák nyomtatása", "Nyomtat", "", "", S::Everybody, Anyone, R::Nyomtathat},
        {"aKartyaNyom2", "Kártyák nyomtatása (hátlap)", "Nyomtat", "", "", S::Everybody, Anyone,
         R::Nyomtathat},
        // Hidden by the settings row unless vanmindenki.
        {"aVesz2", "Mindenkinek egy bérlet", "Termék", "", "", S::Everybody, Anyone, R::Rendszergazda},
        {"aJegyTorol", "Jegyek törlése mindenkitől", "Termék", "", "", S::Admin, Anyone, R::Rendszergazda},
        {"aValtas", "Váltás", "Nézet", "Ctrl+Tab", "", S::Everybody, Anyone, Anyone},
        {"aForgNaplo", "Forgalom napló", "Termék", "", "", S::AdminOr, R::Nyomtathat, R::Nyomtathat},
        {"aKartya2", "Bérlet nyomtás (Csak kép 90*50)", "Nyomtat", "", "", S::Everybody, Anyone, Anyone},
        {"aKartyaOssz", "Felhasználás jegy típusonként összesen", "Nyomtat", "", "", S::AdminOr,
         R::Nyomtathat, R::Nyomtathat},
        {"aKartyaOssz2", "Felhasználás jegy típusonként összesen (egy jegy)", "Nyomtat", "", "", S::AdminOr,
         R::Nyomtathat, R::Nyomtathat},
        {"aVesz3", "Termék eladás", "Termék", "", "Termék, bérlet vásárlás", S::Everybody, Anyone, Anyone},
        {"aKesz", "Kész, fizet", "Eladás", "Ctrl+Return", "Kész", S::LaterDecided, Anyone, Anyone},
        {"aKesz2", "Kész, nem fizet", "Eladás", "Shift+Return", "", S::LaterDecided, Anyone, Anyone},
        {"aMegsem", "Mégsem", "Eladás", "F8", "Eldob", S::LaterDecided, Anyone, Anyone},
        {"aHozza", "Hozzáad", "Eladás", "F6", "", S::LaterDecided, Anyone, Anyone},
        {"aVissza", "Vissza", "Eladás", "F7", "Visszavon", S::LaterDecided, Anyone, Anyone},
        {"aKassza", "Kassza", "Kassza", "", "", S::AdminOr, R::Kasszanez, R::Kasszanez},
        {"aKasszaTip", "Kassza típusok", "Kassza", "", "", S::Admin, Anyone, R::Rendszergazda},
        {"aLejarModosit", "Lejárat módosítás", "", "", "", S::Everybody, Anyone, Anyone},
        {"aMegjegyzes", "Megjegyzés", "Rekordok", "", "", S::Everybody, Anyone, Anyone},
        {"aGeneral", "Generál", "Rendszer", "", "", S::Everybody, Anyone, R::Rendszergazda},
        {"aCSV", "Adat export funkció", "Nyomtat", "", "", S::Everybody, Anyone, R::Nyomtathat},
        {"aBerletTorol", "Bérlet törlés", "", "", "", S::Everybody, Anyone, Anyone},
        {"aTorolKartya", "Törölt kártyák", "Rendszer", "", "", S::Everybody, Anyone, R::Rendszergazda},
    };
    // The quick-entry page names its five ticket buttons and their unit steps.
    static const char* const kTicketNames[] = {"aJegy1", "aJegy2", "aJegy3", "aJegy4", "aJegy5"};
    static const char* const kPlusNames[] = {"aPlusz1", "aPlusz2", "aPlusz3", "aPlusz4", "aPlusz5"};
    static const char* const kMinusNames[] = {"aMinusz1", "aMinusz2", "aMinusz3", "aMinusz4", "aMinusz5"};
    // Appended after the fixed table as five triples in slot order: aJegy1, aPlusz1, aMinusz1,
    // then aJegy2 and so on. Five matches the at most five ticket types that SlotTicketTypes()
    // returns.
    for (int i = 0; i < 5; ++i) {
        // A ticket slot has an empty caption and hint, so CreateMainActions gives it empty text,
        // tooltip and status tip.
        specs.append({kTicketNames[i], "", "Jegy", "", "", S::LaterDecided, Anyone, Anyone});
        specs.append({kPlusNames[i], "+", "Jegy", "", "", S::LaterDecided, Anyone, Anyone});
        specs.append({kMinusNames[i], "-", "Jegy", "", "", S::LaterDecided, Anyone, Anyone});
    }
    return specs;
}

// Icons of the tool-bar commands, from the platform style.
QStyle::StandardPixmap IconOf(const QString& name, bool& found)
{
    // Built once, on the first call. The found flag is needed because value() returns the default
    // StandardPixmap, enumerator 0, for an unknown name, and that is itself a real icon.
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("aFrissit"), QStyle::SP_BrowserReload},
        {QStringLiteral("aBeallit"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("aBetuNovel"), QStyle::SP_ArrowUp},
        {QStringLiteral("aBetuCsokkent"), QStyle::SP_ArrowDown},
        {QStringLiteral("aSugo"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("aHonlap"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("aLevel"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("aBezar"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("aUj"), QStyle::SP_FileIcon},
        {QStringLiteral("aSzerkeszt"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("aTorol"), QStyle::SP_TrashIcon},
        {QStringLiteral("aVesz"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("aForgNaplo"), QStyle::SP_FileDialogListView},
        {QStringLiteral("aMegjegyzes"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("aHozza"), QStyle::SP_ArrowLeft},
        {QStringLiteral("aVissza"), QStyle::SP_ArrowRight},
        {QStringLiteral("aKesz"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("aKesz2"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("aMegsem"), QStyle::SP_DialogDiscardButton},
    };
    found = icons.contains(name);
    return icons.value(name);
}

} // namespace

// The table is built on the first call only; the reference, and the pointers FindMainActionSpec
// returns into it, stay valid for the rest of the program.
const QList<MainActionSpec>& MainActionSpecs()
{
    static const QList<MainActionSpec> specs = BuildSpecs();
    return specs;
}

const MainActionSpec* FindMainActionSpec(const QString& name)
{
    // A linear scan that returns the first spec of that name, or nullptr when none has it; names
    // are compared as Latin-1, the same way CreateMainActions reads them.
    for (const MainActionSpec& spec : MainActionSpecs())
        if (name == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

bool ActionShownFor(const MainActionSpec& spec, const TBeall& beall)
{
    // LaterDecided counts as shown here, like Everybody, and Admin needs the administrator flag of
    // the settings. AdminOr also admits whoever holds the spec's shownRight; without a right it
    // would admit administrators only.
    switch (spec.shownFor) {
    case ShownFor::Everybody:
    case ShownFor::LaterDecided:
        return true;
    case ShownFor::Admin:
        return beall.Rendszergazda;
    case ShownFor::AdminOr:
        return beall.Rendszergazda || (spec.shownRight && HasRight(beall, *spec.shownRight));
    }
    // Reached only for a value outside the enumerators, which is then shown.
    return true;
}

QHash<QString, QAction*> CreateMainActions(QObject* owner)
{
    // Every action is parented to owner, which deletes them with itself; the returned hash only
    // refers to them by name.
    QHash<QString, QAction*> actions;
    for (const MainActionSpec& spec : MainActionSpecs()) {
        // Captions and hints are read as UTF-8 for the accented texts, and names and shortcuts as
        // Latin-1.
        auto* action = new QAction(QString::fromUtf8(spec.caption), owner);
        const QString name = QString::fromLatin1(spec.name);
        action->setObjectName(name);
        // An empty hint falls back to the caption, so tooltip and status tip are blank only when
        // the caption is too.
        const QString hint = *spec.hint ? QString::fromUtf8(spec.hint) : action->text();
        action->setToolTip(hint);
        action->setStatusTip(hint);
        // The category is kept as the dynamic property "category" and is read back with
        // property().
        action->setProperty("category", QString::fromUtf8(spec.category));
        bool hasIcon = false;
        const QStyle::StandardPixmap icon = IconOf(name, hasIcon);
        if (hasIcon)
            action->setIcon(QApplication::style()->standardIcon(icon));
        // A shortcut is set only when one is given; the text, such as Ctrl+Del or Alt+Return, is
        // parsed in QKeySequence's portable form.
        if (*spec.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        // A repeated name would leave only its last action in the hash.
        actions.insert(name, action);
    }
    return actions;
}
