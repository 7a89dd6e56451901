// The main menu and the status bar of the main window.
#include "desk/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// Fills a menu from action names; "-" is a separator.
void AddItems(QMenu* menu, const QHash<QString, QAction*>& actions, std::initializer_list<const char*> names)
{
    // Items are added in the listed order. The same name may appear in several menus, since one
    // QAction can sit in more than one menu.
    for (const char* name : names) {
        if (QLatin1String(name) == QLatin1String("-"))
            menu->addSeparator();
        else
            menu->addAction(actions.value(QLatin1String(name)));
    }
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption)
{
    // Captions are read as UTF-8 because they carry accented letters.
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto& a = m_actions;

    AddItems(AddMenu(bar, "mnRekordok", "Rekordok"), a,
             {"aUj", "aSzerkeszt", "aTorol", "-", "aExcelbe", "aHtml", "-", "aUgyfelBetolt", "-", "aBezar"});
    AddItems(AddMenu(bar, "mnNezet", "Nézet"), a, {"aBetuNovel", "aBetuCsokkent", "-", "aValtas"});
    // Kept as a member, like the "Mindenki", "Kassza" and "Rendszer" menus, because LoadBeallit
    // and applyShownForStates later hide their menu entries.
    m_torzsMenu = AddMenu(bar, "mnTorzsadatok", "Törzsadatok");
    AddItems(m_torzsMenu, a, {"aTorzsJegy", "aTorzsTermek"});
    QMenu* jegyek = AddMenu(bar, "mnJegyek", "Jegyek");
    AddItems(jegyek, a, {"aVesz", "aForgNaplo"});
    m_mindenkiMenu = jegyek->addMenu(QStringLiteral("Mindenki"));
    m_mindenkiMenu->setObjectName(QStringLiteral("mnMindenki"));
    AddItems(m_mindenkiMenu, a, {"aVesz2", "aJegyTorol"});
    m_kasszaMenu = AddMenu(bar, "mnKassza", "Kassza");
    AddItems(m_kasszaMenu, a, {"aKassza", "-", "aKasszaTip"});
    QMenu* prints = AddMenu(bar, "mnNyomtatasok", "Nyomtatások");
    // "aForgNaplo" is also in the "Jegyek" menu; it is one action, so hiding or disabling it
    // affects both places.
    AddItems(prints, a,
             {"aForgNaplo", "-", "aNyomtat", "aNyomtat2", "-", "aFelhasznal", "aFelhasznal2", "-",
              "aFelhasznalOssz", "aFelhasznalOssz2", "-", "aKartyaOssz", "aKartyaOssz2", "-"});
    QMenu* cards = prints->addMenu(QStringLiteral("Kártya"));
    cards->setObjectName(QStringLiteral("mnKartya"));
    AddItems(cards, a, {"aKartyaNyom", "aKartyaNyom2", "-", "aKartya2"});
    // The print menu goes on after the card submenu, so "aCSV" comes below it.
    AddItems(prints, a, {"-", "aCSV"});
    m_rendszerMenu = AddMenu(bar, "mnRendszer", "Rendszer");
    AddItems(m_rendszerMenu, a,
             {"aFelhasznalo", "aSQL", "aTorolKartya", "aGeneral", "-", "aAdatbazisok", "-", "aBeallit"});
    AddItems(AddMenu(bar, "mnSugo", "Súgó"), a, {"aSugo", "-", "aHonlap", "aLevel", "-", "aNevjegy"});
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Fixed widths in pixels. Only the first two panels are centred; the third keeps the default
    // alignment.
    const int widths[3] = {77, 200, 50};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setFixedWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        if (i < 2)
            m_panels[i]->setAlignment(Qt::AlignCenter);
        // Panel 0 gets the record position from the guest page, and panel 1 gets the status tips
        // from event().
        bar->addWidget(m_panels[i]);
    }
}
