// What each action of the main window does.
#include "admin/adminwindows.h"
#include "cash/cashwindows.h"
#include "common/programinfo.h"
#include "core/clock.h"
#include "desk/guestpage.h"
#include "desk/mainactions.h"
#include "desk/mainwindow.h"
#include "desk/passoperations.h"
#include "desk/quickentrypage.h"
#include "desk/salepage.h"
#include "export/exportwindows.h"
#include "masterdata/masterdatawindows.h"
#include "reports/reportswindows.h"
#include "startup/startupwindows.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"

#include <QAction>
#include <QTabBar>

// Finds the table entry and the action under the same name. A name with no table entry demands no
// right of its own, but its handler still runs through the guard.
void MainWindow::on(const char* name, int page, std::function<void()> handler)
{
    const MainActionSpec* spec = FindMainActionSpec(QLatin1String(name));
    QAction* action = m_actions.value(QLatin1String(name));
    const std::optional<Right> required = spec ? spec->required : std::nullopt;
    // The page is checked when the action fires, not when it is connected. For example, "aTorol"
    // is bound to page 0, so pressing its shortcut while the sale page (2) shows returns here and
    // does nothing.
    connect(action, &QAction::triggered, this, [this, page, required, handler = std::move(handler)] {
        if (page >= 0 && pageIndex() != page)
            return;
        // The right check runs inside the guard as well, so a failure in RequireRight gets the
        // same error handling as one in the handler.
        Guarded(this, [&] {
            // Without a required right the handler runs at once. Otherwise a false answer from
            // RequireRight skips it.
            if (!required || RequireRight(*required, this))
                handler();
        });
    });
}

int MainWindow::currentPass() const
{
    DataSet& passes = m_guestPage->passList();
    // A closed list, or one with no current row (-1), gives 0, the value used for "no pass".
    return passes.isOpen() && passes.currentRow() >= 0
               ? passes.currentValue(QStringLiteral("ugyfel_jegy")).toInt()
               : 0;
}

void MainWindow::periodReport(const std::function<void(const QDate&, const QDate&)>& report)
{
    // The period offered runs from one month before today up to today. The report runs only when
    // AskPeriod returns true, and it uses whatever dates the dialog left in first and last.
    QDate first = Today().addMonths(-1);
    QDate last = Today();
    if (AskPeriod(this, first, last))
        report(first, last);
}

void MainWindow::wireActions()
{
    // on() reads -1 as "no page check".
    constexpr int anyPage = -1;
    // Wired for every page, but it acts only on the guest page (0) and the sale page (2); on the
    // quick-entry page (1) it does nothing.
    on("aUj", anyPage, [this] {
        if (pageIndex() == 0)
            m_guestPage->newGuest();
        else if (pageIndex() == 2)
            m_sale->newCashSaleOrder();
    });
    on("aSzerkeszt", 0, [this] { m_guestPage->editGuest(); });
    on("aTorol", 0, [this] { m_guestPage->deleteGuest(); });
    // The plain commands pass -1 where a guest would go, while the "2" variants pass the current
    // guest. The usage and summary reports below follow the same pattern.
    on("aNyomtat", anyPage, [this] { PrintPassList(this, -1); });
    on("aNyomtat2", 0, [this] { PrintPassList(this, currentGuest()); });
    on("aExcelbe", anyPage, [this] { ExportDataSet(this, m_guestPage->guestList(), QString()); });
    on("aHtml", anyPage, [this] {
        ExportGridHtml(this, m_guestPage->guestGrid(), QStringLiteral("Vendégek"),
                       QStringLiteral("Ovix.Net  "));
    });
    on("aBezar", anyPage, [this] { close(); });
    on("aFelhasznalo", anyPage, [this] { ShowUsers(this); });
    on("aSQL", anyPage, [this] { OpenSqlWindow(this); });
    on("aBeallit", anyPage, [this] {
        ShowSettingsWindow(this);
        // The settings window can change the settings row; reloading it here may hide the
        // "Mindenki" commands.
        LoadBeallit();
    });
    on("aTorzsJegy", anyPage, [this] { ShowTicketTypes(this, -1, false); });
    on("aTorzsTermek", anyPage, [this] { ShowProducts(this, -1, false, false); });
    // These three open fixed links and need no window, so they capture nothing.
    on("aSugo", anyPage, [] { OpenUrl(HelpUrl()); });
    on("aHonlap", anyPage, [] { OpenUrl(HomePageUrl()); });
    on("aLevel", anyPage, [] { OpenUrl(MailUrl()); });
    on("aNevjegy", anyPage, [this] { ShowAboutBox(this, Beall().FontSize); });
    on("aBetuNovel", anyPage, [this] { changeFontSize(+1); });
    on("aBetuCsokkent", anyPage, [this] { changeFontSize(-1); });
    on("aAdatbazisok", anyPage, [this] { EditConnectionList(this); });
    on("aFrissit", anyPage, [this] { refreshAll(); });
    on("aVesz", 0, [this] {
        // The guest page is refreshed only when the purchase reports success.
        if (BuyProductForGuest(this, currentGuest()))
            m_guestPage->refresh();
    });
    on("aFelhasznal", anyPage,
       [this] { periodReport([this](const QDate& f, const QDate& l) { PrintUsage(this, -1, f, l); }); });
    on("aFelhasznal2", 0, [this] {
        periodReport([this](const QDate& f, const QDate& l) { PrintUsage(this, currentGuest(), f, l); });
    });
    on("aFelhasznalOssz", anyPage, [this] {
        periodReport([this](const QDate& f, const QDate& l) { PrintUsageSummary(this, -1, f, l); });
    });
    on("aFelhasznalOssz2", 0, [this] {
        periodReport(
            [this](const QDate& f, const QDate& l) { PrintUsageSummary(this, currentGuest(), f, l); });
    });
    on("aUgyfelBetolt", 0, [this] {
        ImportGuestList(this);
        m_guestPage->refresh();
    });
    on("aKartyaNyom", anyPage, [this] { PrintCards(this, -1, 0); });
    on("aKartyaNyom2", anyPage, [this] { PrintCards(this, -1, 1); });
    on("aVesz2", 0, [this] {
        if (GivePassToEveryone(this, m_guestPage->progressBar()))
            m_guestPage->refresh();
    });
    on("aJegyTorol", 0, [this] {
        if (DeletePassesOfEveryone(this))
            m_guestPage->refresh();
    });
    on("aValtas", anyPage, [this] {
        // Cycles the pages 0→1→2→0: any index above 1 wraps to 0. setPage blocks the tab bar's
        // signal, so TabControl1Change is called by hand to actually swap the pages.
        setPage(pageIndex() > 1 ? 0 : pageIndex() + 1);
        TabControl1Change();
    });
    on("aForgNaplo", anyPage, [this] { ShowTrafficLog(this); });
    on("aKartya2", anyPage, [this] {
        const QString file =
            OpenFileName(QStringLiteral("Bérletkép választása"),
                         QStringLiteral("Bitmap (*.bmp);;Minden file (*.*)"), QString(), this);
        // An empty file name prints nothing.
        if (!file.isEmpty())
            PrintPassPictures(this, file);
    });
    on("aKartyaOssz", anyPage, [this] {
        periodReport([this](const QDate& f, const QDate& l) { PrintUsageByGuest(this, -1, f, l); });
    });
    on("aKartyaOssz2", anyPage, [this] {
        periodReport([this](const QDate& f, const QDate& l) {
            // The ticket type is picked after the period. A -1 from the chooser skips the report.
            const int ticketType = ShowTicketTypes(this, -1, true);
            if (ticketType != -1)
                PrintUsageByGuest(this, ticketType, f, l);
        });
    });
    on("aVesz3", anyPage, [this] {
        // Jumps straight to the sale page; as with "aValtas", the page swap is done by hand after
        // setPage.
        setPage(2);
        TabControl1Change();
    });
    on("aKassza", anyPage, [this] { ShowCashDesk(this, Today(), Today()); });
    on("aKasszaTip", anyPage, [this] { ShowCashTypes(this); });
    on("aLejarModosit", 0, [this] {
        // currentPass() gives 0 when no pass is selected, and that 0 is passed on as it is.
        if (ChangePassExpiry(this, currentPass()))
            m_guestPage->refresh();
    });
    on("aMegjegyzes", anyPage, [this] { ShowGuestNotes(this, currentGuest()); });
    on("aGeneral", anyPage, [this] {
        if (GenerateCards(this))
            m_guestPage->refresh();
    });
    on("aCSV", anyPage, [this] { ShowDataExports(this); });
    on("aBerletTorol", 0, [this] {
        if (DeletePass(this, currentPass()))
            m_guestPage->refresh();
    });
    on("aTorolKartya", anyPage, [this] {
        ShowDeletedCards(this);
        // Refreshes whatever happened in the window, since ShowDeletedCards returns no result
        // here.
        m_guestPage->refresh();
    });
}
