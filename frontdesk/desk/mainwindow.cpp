/*
 * Builds and runs the front desk's main window. The constructor creates the actions, menus and
 * status bar, installs the booking-wait and node-switch handlers and the keep-alive timer, then
 * runs the start. runStart loads the configuration, opens the connection, checks the database
 * version, loads the settings row and logs in. Any failure ends in abortStart, which disables the
 * actions, hides the menu bar and returns before the pages are built. The first showEvent of a
 * started window sizes it and applies rights-based visibility, and closeEvent saves settings and
 * geometry. setPage and TabControl1Change keep the tab strip and the three stacked pages in step.
 */
#include "desk/mainwindow.h"

#include "admin/adminwindows.h"
#include "admission/admissionwindows.h"
#include "common/gueststore.h"
#include "common/programinfo.h"
#include "core/booking.h"
#include "core/clock.h"
#include "core/clusternodes.h"
#include "core/connection.h"
#include "core/connectionlist.h"
#include "core/errors.h"
#include "core/formgeometry.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "desk/actionshortcuts.h"
#include "desk/entrystore.h"
#include "desk/guestpage.h"
#include "desk/mainactions.h"
#include "desk/notices.h"
#include "desk/quickentrypage.h"
#include "desk/salepage.h"
#include "startup/startupwindows.h"
#include "ui/datagrid.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QThread>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Tfrm_Main"));
    setWindowTitle(QStringLiteral("Ovix.Net"));
    // Created first: the menus, the pages and wireActions all look actions up by name in
    // m_actions.
    m_actions = CreateMainActions(this);
    // Shortcuts work without a menu bar too (sell-only mode has none).
    addActions(m_actions.values());
    new ActionShortcutsFirst(this);
    // A booking can wait for the database (a lock, a retry): the busy cursor
    // shows it meanwhile.
    SetBookingWaitHandler([](bool waiting) {
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    // Moving to another node of the venue's cluster takes a moment: the
    // status bar says so instead of an error box.
    SetNodeSwitchHandler([this](bool switching) {
        // The handler may be called from another thread. Widgets are touched only from the
        // window's own thread; a call from any other thread is ignored.
        if (QThread::currentThread() != thread())
            return;
        if (switching) {
            statusBar()->showMessage(QStringLiteral("Átkapcsolás…"));
            // repaint() paints the message at once instead of waiting for the next paint event.
            statusBar()->repaint();
        } else {
            // When the switch ends, the same message stays up for 2000 ms more, after which the
            // status bar clears it.
            statusBar()->showMessage(QStringLiteral("Átkapcsolás…"), 2000);
        }
    });
    m_keepAlive.setObjectName(QStringLiteral("Timer1"));
    // One round every 20 seconds.
    m_keepAlive.setInterval(20000);
    // The query only keeps the connection in use; its answer is not needed.
    // The timer goes on firing under a failure's modal box: while that box is
    // open, the rounds are skipped rather than piling up boxes.
    connect(&m_keepAlive, &QTimer::timeout, this, [this] {
        if (m_keepAliveRunning)
            return;
        // The flag stays true for this round and goes back to false when the lambda returns or
        // throws.
        const QScopedValueRollback running(m_keepAliveRunning, true);
        Guarded(this, [this] {
            // While the page admits from its journal, the journal's keeper
            // watches for the server.
            if (m_quickEntry && m_quickEntry->offlineDesk() && m_quickEntry->offlineDesk()->isOffline())
                return;
            try {
                KeepConnectionAlive();
            } catch (const SqlError& error) {
                // A SqlError is absorbed only when the quick-entry page takes it as an outage.
                // Otherwise, including before the pages exist, it is rethrown to the guard.
                if (!m_quickEntry || !m_quickEntry->takeOutage(error))
                    throw;
            }
        });
    });
    buildMenus();
    buildStatusBar();
    runStart();
}

MainWindow::~MainWindow()
{
    // The handler captures this; clearing it keeps a later node switch from reaching a destroyed
    // window.
    SetNodeSwitchHandler({});
    // The lists hold queries of the connection: they go first.
    delete m_guestPage;
    delete m_quickEntry;
    delete m_sale;
    // The connection is closed last, after the pages whose queries use it.
    CloseConnection(MainConnectionName());
}

int MainWindow::pageIndex() const
{
    // Before buildPages there is no tab bar, and the -1 makes every page-bound action in on() do
    // nothing.
    return m_tabs ? m_tabs->currentIndex() : -1;
}

void MainWindow::abortStart(bool terminate)
{
    m_startAborted = true;
    // Once an end of the program has been asked for, a later abort with false does not clear it.
    m_terminateRequested = m_terminateRequested || terminate;
    m_keepAlive.stop();
    // Every action is disabled, including the shortcuts added to the window itself.
    for (QAction* action : std::as_const(m_actions))
        action->setEnabled(false);
    menuBar()->hide();
}

void MainWindow::runStart()
{
    m_startAborted = false;
    TBeall& beall = Beall();
    try {
        const IniFile ini(IniPath());
        // A start cancelled while loading the settings ends the program rather than leaving the
        // window.
        if (LoadSettings(ini, beall, m_geometry, ChooseDatabase) == LoadSettingsResult::Aborted)
            return abortStart(true);
        // An empty connection string asks for a new connection, and cancelling that dialog ends
        // the program.
        if (beall.ConStr.isEmpty() && !NewConnectionDialog(this))
            return abortStart(true);
        try {
            // A failed open shows a box and aborts without asking to end the program, so the
            // window is left inert.
            OpenMainConnection(beall);
        } catch (const SqlError&) {
            ErrorBox(QStringLiteral("Adatbázis megnyitás sikertelen"), this);
            return abortStart(false);
        }
        // The operator sees which database the desk works on.
        setWindowTitle(ApplicationTitle());
        // An empty message means the database version suits this program.
        const QString mismatch = VersionMismatchMessage(ReadDatabaseVersion());
        if (!mismatch.isEmpty()) {
            ErrorBox(mismatch, this);
            return abortStart(false);
        }
        // Needs m_mindenkiMenu, which buildMenus created in the constructor before runStart.
        LoadBeallit();
        // The keep-alive starts only once the connection is open and the version has been
        // accepted.
        m_keepAlive.start();
        if (beall.Vanbelep) {
            try {
                if (!RunLogin(this))
                    return abortStart(true);
            } catch (const OvixError& e) {
                ErrorBox(QStringLiteral("Ismeretlen hiba, indítsa újra a programot.\n") + e.message(), this);
                return abortStart(false);
            }
        } else {
            // With login switched off, the rights come from GrantNoLoginRights instead of a user.
            GrantNoLoginRights(beall);
        }
    } catch (const OvixError& e) {
        // Any other failure of the start (a port that is not a number, a
        // missing table) ends it like the named ones.
        ErrorBox(e.message(), this);
        return abortStart(false);
    }
    // Every abort returns before this point, so the pages and the tab bar exist only after a full
    // start.
    buildPages();
    // The connection and the login stand: a failure from here on is shown and
    // the desk opens with what it could build.
    Guarded(this, [this] { chooseMode(); });
    // Each step is guarded on its own, so a failure in one does not skip the next.
    Guarded(this, [this] { m_quickEntry->buildTicketButtons(); });
    // Admission goes on from the desk's own journal when no server answers.
    Guarded(this, [this] {
        // The journal file is named from the database and host given in the connection string.
        const ConnectionParams params = ConnectionEntry::parse(Beall().ConStr).params();
        m_quickEntry->keepJournal(params, JournalPath(params.database, params.host));
    });
}

void MainWindow::LoadBeallit()
{
    LoadBeallitValues(Beall());
    // This only hides; applyShownForStates skips invisible actions, so these stay hidden for the
    // run.
    if (!Beall().Vanmindenki) {
        for (const char* name : {"aVesz2", "aJegyTorol"}) {
            m_actions[QLatin1String(name)]->setEnabled(false);
            m_actions[QLatin1String(name)]->setVisible(false);
        }
        m_mindenkiMenu->menuAction()->setVisible(false);
    }
}

void MainWindow::buildPages()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* pages = new QWidget(central);
    auto* stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    // All three pages share one cell; only the shown one takes the space.
    m_guestPage = new GuestPage(m_actions, pages);
    m_quickEntry = new QuickEntryPage(m_actions, pages);
    m_sale = new SalePage(m_actions, pages);
    for (QWidget* page : {static_cast<QWidget*>(m_guestPage), static_cast<QWidget*>(m_quickEntry),
                          static_cast<QWidget*>(m_sale)})
        stack->addWidget(page, 0, 0);
    layout->addWidget(pages, 1);

    m_tabs = new QTabBar(central);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    m_tabs->setExpanding(false);
    for (const char* caption : {"Általános", "Gyors belépő", "Termék eladás"})
        m_tabs->addTab(QString::fromUtf8(caption));
    // Only user tab changes reach TabControl1Change through this signal; setPage blocks it for
    // changes made in code.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
    layout->addWidget(m_tabs);
    setCentralWidget(central);

    connect(m_guestPage, &GuestPage::recordPositionChanged, m_panels[0], &QLabel::setText);
    wireActions();
}

void MainWindow::chooseMode()
{
    // Sell-only mode: only the quick-entry page shows, the window is frameless, and there is no
    // menu bar or tab strip; the index is fixed at 1.
    if (Beall().Csakelad) {
        m_guestPage->hide();
        m_guestPage->setEnabled(false);
        m_quickEntry->show();
        m_quickEntry->setEnabled(true);
        m_sale->hide();
        menuBar()->hide();
        setWindowFlag(Qt::FramelessWindowHint, true);
        m_tabs->setEnabled(false);
        // The signal is blocked here, so the pages were set by hand above instead of by
        // TabControl1Change.
        setPage(1);
        m_tabs->hide();
    } else {
        m_guestPage->show();
        m_guestPage->setEnabled(true);
        m_guestPage->raise();
        m_quickEntry->hide();
        m_quickEntry->setEnabled(false);
        m_sale->hide();
        // Full mode opens on the guest page, with the guest list sorted by "kartya".
        m_guestPage->sortGuestList(QStringLiteral("kartya"));
    }
}

void MainWindow::setPage(int index)
{
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
}

void MainWindow::TabControl1Change()
{
    // Every page is hidden and disabled first, so at most one is shown afterwards; an index
    // outside 0–2 leaves none visible.
    for (QWidget* page : {static_cast<QWidget*>(m_guestPage), static_cast<QWidget*>(m_quickEntry),
                          static_cast<QWidget*>(m_sale)}) {
        page->hide();
        page->setEnabled(false);
    }
    Guarded(this, [this] {
        switch (pageIndex()) {
        case 0:
            m_guestPage->show();
            m_guestPage->setEnabled(true);
            m_guestPage->refresh();
            m_actions[QStringLiteral("aUj")]->setEnabled(true);
            m_actions[QStringLiteral("aUj")]->setVisible(true);
            break;
        case 1:
            m_quickEntry->show();
            m_quickEntry->setEnabled(true);
            // Opens today's entries before focusing, so the card box is ready for the next card.
            m_quickEntry->openTodaysEntries();
            m_quickEntry->focusCardBox();
            break;
        case 2:
            m_sale->show();
            m_sale->setEnabled(true);
            m_sale->layoutColumns();
            // The sale page starts with the card of the cash-desk guest named in the settings.
            m_sale->startWithCard(GuestCard(Beall().Kasszaugyfel));
            break;
        }
    });
}

int MainWindow::currentGuest() const
{
    // Gives 0 before the pages exist.
    return m_guestPage ? m_guestPage->currentGuest() : 0;
}

void MainWindow::refreshAll()
{
    m_guestPage->refresh();
    m_quickEntry->refresh();
    m_sale->refresh();
}

bool MainWindow::event(QEvent* event)
{
    // The hint of whatever is under the mouse goes to the second panel.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // Two leading spaces pad the tip, and an empty tip clears the panel. Returning true keeps
        // QMainWindow from also showing the tip in the status bar's message area.
        m_panels[1]->setText(tip.isEmpty() ? QString() : QStringLiteral("  ") + tip);
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // firstShow runs once per window, and never after an aborted start.
    if (m_startAborted || m_shown)
        return;
    m_shown = true;
    Guarded(this, [this] { firstShow(); });
}

void MainWindow::firstShow()
{
    const TBeall& beall = Beall();
    HighlightColumn(m_guestPage->guestGrid(), 0);
    // Full-screen and sell-only modes fill the work area. Otherwise the saved "frm_Main" bounds
    // are used, together with the width and height read by LoadSettings.
    if (beall.FullScreen || beall.Csakelad) {
        const QRect area = WorkArea();
        setGeometry(area.left(), area.top(), area.width(), area.height());
    } else {
        setGeometry(LoadFormBounds(QStringLiteral("frm_Main"), m_geometry.width, m_geometry.height));
    }
    applyFontSize();
    if (beall.Csakelad)
        m_quickEntry->focusCardBox();
    m_guestPage->setQuantityFormat(beall.FormatDb);
    // Runs after the geometry and font are set, once the settings row and login rights are in
    // place.
    applyShownForStates();
    ShowSplash();
    (new Notices(this, ReadNoticeServices(Ini())))->start();
}

void MainWindow::applyShownForStates()
{
    const TBeall& beall = Beall();
    for (const MainActionSpec& spec : MainActionSpecs()) {
        // Pages that own these actions set their state themselves.
        if (spec.shownFor == ShownFor::LaterDecided)
            continue;
        QAction* action = m_actions.value(QLatin1String(spec.name));
        // The settings row may have hidden an action for the whole run.
        if (!action->isVisible())
            continue;
        const bool shown = ActionShownFor(spec, beall);
        action->setEnabled(shown);
        action->setVisible(shown);
    }
    // The administrator sees all three menus; other users see the master-data and cash menus only
    // with the matching right.
    m_torzsMenu->menuAction()->setVisible(beall.Rendszergazda || beall.Torzsszerkeszt);
    m_kasszaMenu->menuAction()->setVisible(beall.Rendszergazda || beall.Kasszanez);
    m_rendszerMenu->menuAction()->setVisible(beall.Rendszergazda);
}

void MainWindow::applyFontSize()
{
    QFont f = font();
    f.setPointSize(Beall().FontSize);
    setFont(f);
    m_guestPage->applyFontSize(Beall().FontSize);
}

void MainWindow::changeFontSize(int step)
{
    int& size = Beall().FontSize;
    // Keeps the size in the range 8–11: it grows only from 10 or below and shrinks only from above
    // 8. For example, 11 with +1 stays 11, and the method returns without reapplying.
    if (step > 0 && size <= 10)
        ++size;
    else if (step < 0 && size > 8)
        --size;
    else
        return;
    applyFontSize();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close is accepted first. After an aborted start nothing is saved, so a failed start
    // leaves the ini file untouched.
    event->accept();
    if (m_startAborted)
        return;
    TakeExitDump(Beall());
    Guarded(this, [this] {
        // Saves the window's position and size as they are at close.
        MainGeometry geometry;
        geometry.left = x();
        geometry.top = y();
        geometry.width = width();
        geometry.height = height();
        SaveSettings(IniFile(IniPath()), Beall(), geometry);
    });
}
