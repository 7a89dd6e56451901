#pragma once

#include "common/settings.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>

class GuestPage;
class QuickEntryPage;
class SalePage;
class QAction;
class QLabel;
class QMenu;
class QTabBar;

// The front desk's one long-lived window. Creating it runs the start: the
// configuration, the database choice, the connection, the version check, the
// settings row and the login. A start that fails leaves the window inert.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    bool startAborted() const { return m_startAborted; }
    // The start was cancelled (chooser, first-run dialog, login): the program
    // ends without showing the window.
    bool terminateRequested() const { return m_terminateRequested; }

    QAction* action(const QString& name) const { return m_actions.value(name); }
    GuestPage* guestPage() const { return m_guestPage; }
    int pageIndex() const;

    // Shows the page of the tab strip's current index.
    void TabControl1Change();
    void LoadBeallit();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void buildMenus();
    void buildStatusBar();
    void wireActions();
    void runStart();
    void abortStart(bool terminate);
    void chooseMode();
    void firstShow();
    void applyShownForStates();
    void applyFontSize();
    void changeFontSize(int step);
    void setPage(int index);
    void refreshAll();
    // Connects an action to a handler that runs only on the given page (-1:
    // any), after the action's own right, through the error guard.
    void on(const char* name, int page, std::function<void()> handler);
    void periodReport(const std::function<void(const QDate&, const QDate&)>& report);
    int currentGuest() const;
    // The pass selected in the guest page's pass list, 0 when none.
    int currentPass() const;

    QHash<QString, QAction*> m_actions;
    GuestPage* m_guestPage = nullptr;
    QuickEntryPage* m_quickEntry = nullptr;
    SalePage* m_sale = nullptr;
    QTabBar* m_tabs = nullptr;
    QLabel* m_panels[3] = {};
    QMenu* m_mindenkiMenu = nullptr;
    QMenu* m_torzsMenu = nullptr;
    QMenu* m_kasszaMenu = nullptr;
    QMenu* m_rendszerMenu = nullptr;
    QTimer m_keepAlive{this};
    MainGeometry m_geometry;
    bool m_startAborted = false;
    bool m_terminateRequested = false;
    bool m_shown = false;
    bool m_keepAliveRunning = false;
};
