/*
 * Builds and runs the guest page: a heading with the search box, two rows of the main window's
 * actions over the guest grid, and a right pane with the current guest's passes, photo and note.
 * Typing rewrites the guest list's condition and reopens it in the current sort order. Each move
 * in the guest grid goes through guestMoved(), which reopens the pass list for that guest and
 * refreshes the note and photo. A title click on either grid sorts the guest list and stays on the
 * same guest, and commands run their work inside Guarded.
 */
#include "desk/guestpage.h"

#include "common/guestdelete.h"
#include "common/guestphoto.h"
#include "common/gueststore.h"
#include "common/photoview.h"
#include "common/rights.h"
#include "core/errors.h"
#include "core/querytext.h"
#include "desk/actionlayout.h"
#include "desk/deskgrid.h"
#include "masterdata/masterdatawindows.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/searchhandoff.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Every tool bar of the page comes from here, fixed in place: it can neither be dragged nor float
// off.
QToolBar* NewToolBar(const QString& name, QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

} // namespace

// The data sets get their statements before the grids that show them are built. setQuantityFormat,
// the search wiring and the open handlers come only after the build calls, because they use the
// grid and box pointers those calls fill in.
GuestPage::GuestPage(const QHash<QString, QAction*>& actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("p00"));
    // A venue's guests are too many to read whole at every keystroke.
    m_guests.setWindowed(GuestKeyField(), GuestUniqueFields());
    m_guests.setSql(GuestListSql());
    // Until a guest is current, the pass list is bound to key 0, the same key currentGuest() gives
    // for an empty list; guestMoved() rebinds it on every move.
    m_passes.setSql(PassListSql(0));

    auto* smallBar = NewToolBar(QStringLiteral("SmallToolBar"), this);
    smallBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    smallBar->setIconSize(QSize(16, 16));
    AddNamedActions(smallBar, actions,
                    {QStringLiteral("aFrissit"), QStringLiteral("-"), QStringLiteral("aBeallit"),
                     QStringLiteral("-"), QStringLiteral("aBetuNovel"), QStringLiteral("aBetuCsokkent"),
                     QStringLiteral("-"), QStringLiteral("aSugo"), QStringLiteral("aHonlap"),
                     QStringLiteral("aLevel"), QStringLiteral("-"), QStringLiteral("aBezar")});

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(3);
    // Only the left area stretches; the right pane's width is fixed to a third of the window in
    // resizeEvent().
    body->addWidget(buildLeftArea(actions), 1);
    body->addWidget(buildRightPane(actions));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(smallBar);
    layout->addWidget(buildHeading());
    layout->addLayout(body, 1);

    setQuantityFormat(QStringLiteral("### ### ##0"));
    auto* handOff = new SearchHandOff(m_search, m_guestGrid, [this](const QString& text) { search(text); });
    handOff->addGrid(m_passGrid);
    // Every change of the box, typed or cleared from code, rewrites the condition and reopens the
    // guest list.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { Guarded(this, [&] { search(text); }); });
    // On a failed open only the error box is shown, and the grid, passes, note and photo stay as
    // they were; on success the whole chain from grid row to photo is refreshed.
    m_guests.whenOpened(this, [this](const QString& error) {
        if (!error.isEmpty())
            return ErrorBox(error, this);
        Guarded(this, [this] { showCurrentGuest(); });
    });
    m_guests.whenCounted(this, [this] { emit recordPositionChanged(RecordPosText(m_guests)); });
}

QWidget* GuestPage::buildHeading()
{
    auto* heading = new QFrame(this);
    heading->setObjectName(QStringLiteral("HeadingPanel"));
    heading->setFixedHeight(33);
    heading->setFrameShape(QFrame::StyledPanel);
    m_search = new QLineEdit(heading);
    m_search->setObjectName(QStringLiteral("Edit1"));
    m_search->setFixedWidth(133);
    // Starts hidden and is handed out by progressBar(); nothing on this page shows it.
    m_progress = new QProgressBar(heading);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();
    auto* title = new QLabel(QStringLiteral("Ovix.Net  "), heading);
    title->setObjectName(QStringLiteral("HeadingLabel"));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("Arial"), 11);
    font.setBold(true);
    title->setFont(font);

    auto* layout = new QHBoxLayout(heading);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_search);
    layout->addWidget(m_progress);
    // Stretch 1 on the right-aligned title keeps the search box and the bar at the left edge.
    layout->addWidget(title, 1);
    return heading;
}

QWidget* GuestPage::buildLeftArea(const QHash<QString, QAction*>& actions)
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("LeftArea"));

    auto* row1 = NewToolBar(QStringLiteral("LargeToolBar1"), area);
    auto* row2 = NewToolBar(QStringLiteral("LargeToolBar2"), area);
    for (QToolBar* row : {row1, row2}) {
        row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->setIconSize(QSize(24, 24));
    }
    AddNamedActions(row1, actions,
                    {QStringLiteral("aUj"), QStringLiteral("aSzerkeszt"), QStringLiteral("aTorol")});
    auto* printMenu = new QMenu(area);
    printMenu->setObjectName(QStringLiteral("PrintMenu"));
    AddNamedActions(printMenu, actions,
                    {QStringLiteral("aNyomtat"), QStringLiteral("-"), QStringLiteral("aExcelbe"),
                     QStringLiteral("aHtml")});
    auto* printButton = new QToolButton(row1);
    printButton->setObjectName(QStringLiteral("PrintButton"));
    printButton->setText(QStringLiteral("Nyomtat"));
    printButton->setToolTip(QStringLiteral("Nyomtat"));
    printButton->setMenu(printMenu);
    printButton->setPopupMode(QToolButton::InstantPopup);
    printButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A separator goes in only when row1 already holds actions, so the print button never follows
    // a leading separator on an empty row.
    if (!row1->actions().isEmpty())
        row1->addSeparator();
    row1->addWidget(printButton);
    AddNamedActions(row2, actions,
                    {QStringLiteral("aVesz"), QStringLiteral("-"), QStringLiteral("aForgNaplo"),
                     QStringLiteral("aMegjegyzes")});

    m_guestGrid = new DeskGrid(QStringLiteral("DBGrid1"),
                               {{QStringLiteral("kartya"), QStringLiteral("Kártyaszám")},
                                {QStringLiteral("ugyfel_nev"), QStringLiteral("Vendég")},
                                {QStringLiteral("telefon"), QStringLiteral("Telefon")},
                                {QStringLiteral("emil"), QStringLiteral("E-mail")},
                                {QStringLiteral("db"), QStringLiteral("Összes db")}},
                               m_guests, area);
    // Cards and phone numbers show whole; e-mail addresses get more than a
    // card number, which needs less than its fifth of the width.
    m_guestGrid->setWholeColumns({0, 2});
    m_guestGrid->setRowsMeasured(0); // read from the server a window at a time
    SetColumnFractions(m_guestGrid, {0.15, 0.35, 0.15, 0.25, 0.1}, WidthRounding::HalfEven, 44);
    // Kept for guestGridMenu(); the pass grid's menu is not kept.
    m_guestMenu = m_guestGrid->addMenu(QStringLiteral("GuestGridMenu"), actions, GuestGridMenuActionNames());
    // A row move calls only guestMoved(): the grid already shows the row, so showCurrentGuest() is
    // not needed here.
    m_guestGrid->onRowMoved([this] { Guarded(this, [this] { guestMoved(); }); });
    wireTitlesAndDoubleClick(m_guestGrid);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(row1);
    layout->addWidget(row2);
    layout->addWidget(m_guestGrid, 1);
    return area;
}

QWidget* GuestPage::buildRightPane(const QHash<QString, QAction*>& actions)
{
    auto* pane = new QSplitter(Qt::Vertical, this);
    pane->setObjectName(QStringLiteral("RightPane"));
    pane->setChildrenCollapsible(false);
    m_rightPane = pane;

    m_passGrid = new DeskGrid(QStringLiteral("DBGrid2"),
                              {{QStringLiteral("jegy_nev"), QStringLiteral("Jegy")},
                               {QStringLiteral("lejarat"), QStringLiteral("Lejárat")},
                               {QStringLiteral("db"), QStringLiteral("Alkalom")}},
                              m_passes, pane);
    SetColumnFractions(m_passGrid, {0.4, 0.4, 0.2}, WidthRounding::HalfEven, 44);
    m_passGrid->addMenu(QStringLiteral("PassGridMenu"), actions,
                        {QStringLiteral("aLejarModosit"), QStringLiteral("aBerletTorol")});
    wireTitlesAndDoubleClick(m_passGrid);

    m_photo = new PhotoView(pane);
    m_photo->setObjectName(QStringLiteral("PhotoPanel"));
    m_photo->setMinimumHeight(60);

    m_note = new QPlainTextEdit(pane);
    m_note->setObjectName(QStringLiteral("NoteBox"));
    m_note->setReadOnly(true);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pane->addWidget(m_passGrid);
    pane->addWidget(m_photo);
    pane->addWidget(m_note);
    // Panes cannot be collapsed to nothing, and of the three only the photo takes extra height;
    // 160, 300 and 121 are only the starting sizes.
    pane->setStretchFactor(0, 0);
    pane->setStretchFactor(1, 1);
    pane->setStretchFactor(2, 0);
    pane->setSizes({160, 300, 121});
    return pane;
}

void GuestPage::sortGuestList(const QString& field)
{
    // The key is read before the order changes, so openAt() can land on the same guest in the new
    // order.
    const int key = currentGuest();
    HighlightFieldColumn(m_guestGrid, field);
    m_sortField = field;
    refreshTotalsForOrder();
    SetOrderBy(m_guests.sql(), orderField());
    // Opened without closing first, so a failed read keeps the rows on show.
    m_guests.openAt(key);
    showCurrentGuest();
}

void GuestPage::refresh()
{
    // When the guest list is open, its pass list is not refreshed on its own: showCurrentGuest()
    // ends in guestMoved(), which closes and reopens it for the current guest.
    if (m_guests.isOpen()) {
        refreshTotalsForOrder();
        m_guests.refresh();
        showCurrentGuest();
    } else if (m_passes.isOpen()) {
        m_passes.refresh();
        m_passGrid->showCurrentRow();
    }
}

bool GuestPage::isGuestListOpen() const
{
    return m_guests.isOpen();
}

int GuestPage::currentGuest() const
{
    // A command works on the guest of what was typed, not of the rows before.
    m_guests.settle();
    // A missing or null value converts to 0, which is how an empty list gives 0.
    return m_guests.currentValue(QStringLiteral("ugyfel")).toInt();
}

void GuestPage::showGuestPhoto(int key)
{
    m_photo->showFile(GuestPhotoPath(key));
}

void GuestPage::applyFontSize(int size)
{
    QFont pageFont = font();
    pageFont.setPointSize(size);
    setFont(pageFont);
    QFont searchFont = m_search->font();
    searchFont.setPointSize(size);
    m_search->setFont(searchFont);
}

void GuestPage::setQuantityFormat(const QString& formatDb)
{
    m_guestGrid->setNumberFormat(QStringLiteral("db"), formatDb);
    m_passGrid->setNumberFormat(QStringLiteral("db"), formatDb);
}

void GuestPage::newGuest()
{
    Guarded(this, [&] {
        if (!RequireRight(Right::Lehetuj, this))
            return;
        // The editor is opened with key -1 here, as editGuest() does when no row is current; -1
        // back means there is no guest to move to.
        const int key = EditGuest(this, -1);
        if (key == -1)
            return;
        // The search is cleared first so that the new guest is in the list moveToGuest() searches.
        showAllGuests();
        moveToGuest(key);
    });
}

void GuestPage::editGuest()
{
    Guarded(this, [&] {
        const int guest = currentGuest();
        // Without a current row the editor gets -1 rather than the 0 that currentGuest() gives.
        const int key = m_guests.currentRow() >= 0 ? guest : -1;
        // The list is re-read only when the editor hands back a key.
        if (EditGuest(this, key) != -1)
            refresh();
    });
}

void GuestPage::deleteGuest()
{
    Guarded(this, [&] {
        if (!DeleteGuestAsked(currentGuest(), this))
            return;
        refresh();
        // Clearing a non-empty box reloads the list once more through textChanged.
        m_search->clear();
    });
}

void GuestPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pane takes a third of the whole window, not of this page, rounded to the nearest pixel
    // with ties to even in the default rounding mode. A 1000-pixel window gives 330, and a
    // 1001-pixel one gives 330.33, so 330.
    m_rightPane->setFixedWidth(static_cast<int>(std::nearbyint(0.33 * window()->width())));
}

void GuestPage::search(const QString& text)
{
    // A blank or all-space text opens with no sort field, so only the condition narrows the list;
    // any other text is passed along with the order field.
    SetWhere(m_guests.sql(), GuestSearchCondition(text), true);
    // A text the sort column cannot hold leaves the list on its first row.
    if (m_guests.openTyped(text.trimmed().isEmpty() ? QString() : orderField(), text))
        showCurrentGuest();
    else
        emit recordPositionChanged(RecordPosText(m_guests));
}

void GuestPage::guestMoved()
{
    emit recordPositionChanged(RecordPosText(m_guests));
    const int key = currentGuest();
    // Closed before the statement is swapped, then reopened on the new guest's key; the note comes
    // from the guest row, not from the pass list.
    m_passes.close();
    m_passes.setSql(PassListSql(key));
    m_passes.open();
    m_passGrid->showCurrentRow();
    m_note->setPlainText(m_guests.currentValue(QStringLiteral("megjegyzes")).toString());
    showGuestPhoto(key);
}

void GuestPage::showCurrentGuest()
{
    m_guestGrid->showCurrentRow();
    guestMoved();
}

void GuestPage::moveToGuest(int key)
{
    m_guests.locateKey(key);
    showCurrentGuest();
}

void GuestPage::showAllGuests()
{
    // Emptying the box reloads the list through the search; an empty box
    // does not signal, so reload it here.
    if (m_search->text().isEmpty())
        search(QString());
    else
        m_search->clear();
}

void GuestPage::wireTitlesAndDoubleClick(DeskGrid* grid)
{
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int section) { onTitleClicked(grid, section); });
    connect(grid, &QAbstractItemView::doubleClicked, this, &GuestPage::editGuest);
}

void GuestPage::onTitleClicked(DeskGrid* grid, int section)
{
    const QString field = grid->fieldName(section);
    // The pass grid shares the titles' sorting, but only a column the guest
    // grid shows can sort the guest list.
    if (!guestGridShows(field))
        return;
    Guarded(this, [&] { sortGuestList(field); });
    m_search->setFocus();
}

bool GuestPage::guestGridShows(const QString& field) const
{
    // Compared by field name, so a pass grid column sorts the guest list only when the guest grid
    // has the same field, as with db.
    for (int column = 0; column < m_guestGrid->model()->columnCount(); ++column) {
        if (m_guestGrid->fieldName(column) == field)
            return true;
    }
    return false;
}

QString GuestPage::orderField() const
{
    return GuestOrderField(m_sortField);
}

void GuestPage::refreshTotalsForOrder()
{
    // The test is that GuestOrderField gave a field other than the shown column; a column read as
    // itself triggers no refresh.
    if (orderField() != m_sortField)
        RefreshGuestTotals();
}
