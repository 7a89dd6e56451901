/*
 * Builds the desk's quick entry page: a card box with up to five ticket-slot buttons and unit
 * steppers on the left, and a splitter with today's entries, the guest's photo and note on the
 * right, above an entry counter. Enter in the card box runs enterCard, which takes the selected
 * slot's ticket type and units and books through ScanCard or, with an attached offline desk out of
 * reach, through the offline journal, then shows the outcome in the box. m_lastCard and its
 * single-shot timer refuse a repeated card for three seconds. Until buildTicketButtons runs only
 * the first slot is shown.
 */
#include "desk/quickentrypage.h"

#include "admission/admissionwindows.h"
#include "common/guestphoto.h"
#include "common/photoview.h"
#include "common/runstate.h"
#include "core/booking.h"
#include "core/cardcode.h"
#include "core/textfields.h"
#include "desk/actionlayout.h"
#include "desk/deskcells.h"
#include "desk/deskdocuments.h"
#include "desk/deskgrid.h"
#include "desk/entrystore.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/focuscolor.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kOneUnit = QStringLiteral("+1");

// The program's notice at the right end of the counter.
QString Notice()
{
    return QStringLiteral("Ovix.Net © Vemora 2026  ");
}

QFont BoldFont(const QString& family, int points)
{
    QFont font(family, points);
    font.setBold(true);
    return font;
}

QFont CardFont()
{
    return BoldFont(QStringLiteral("Arial"), 36);
}

// The card font, made smaller until `text` fits the box: a message wider
// than the box would lose its start.
QFont FittingFont(const QLineEdit* box, const QString& text)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QMargins margins = box->textMargins();
    // QLineEdit keeps two pixels free on either side of its text.
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width() -
                     margins.left() - margins.right() - 4;
    QFont font = CardFont();
    while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

QToolButton* NewActionButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

QuickEntryPage::QuickEntryPage(const QHash<QString, QAction*>& actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("p01"));
    setFont(BoldFont(QStringLiteral("Arial"), 16));
    m_entries.setSql(TodaysEntriesSql());

    m_lockTimer.setObjectName(QStringLiteral("Timer2"));
    m_lockTimer.setParent(this);
    m_lockTimer.setSingleShot(true);
    m_lockTimer.setInterval(3000);
    // Clearing m_lastCard ends the repeat lock; the 3000 ms match the three seconds of the refusal
    // message.
    connect(&m_lockTimer, &QTimer::timeout, this, [this] { m_lastCard.clear(); });

    auto* topStrip = new QWidget(this);
    topStrip->setObjectName(QStringLiteral("TopStrip"));
    topStrip->setFixedHeight(61);
    // The sale button's parent is the top strip, but layOutLeftArea sizes it from the left area's
    // width.
    m_saleButton = NewActionButton(actions.value(QStringLiteral("aVesz3")), topStrip);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(topStrip);
    leftColumn->addWidget(buildLeftArea(actions), 1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addLayout(leftColumn, 1);
    body->addWidget(buildRightArea());

    m_counter = new QLabel(Notice(), this);
    m_counter->setObjectName(QStringLiteral("CounterLabel"));
    m_counter->setFixedHeight(20);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setFont(QFont(QStringLiteral("Tahoma"), 9));
    m_counter->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(m_counter);

    // The entries grid gets the guest grid's context menu, built from the shared actions.
    m_entriesGrid->addMenu(QStringLiteral("EntriesGridMenu"), actions, GuestGridMenuActionNames());
}

QWidget* QuickEntryPage::buildLeftArea(const QHash<QString, QAction*>& actions)
{
    m_leftArea = new QWidget(this);
    m_leftArea->setObjectName(QStringLiteral("LeftArea"));
    auto* caption = new QLabel(QStringLiteral("Kérem a kártyát"), m_leftArea);
    caption->setObjectName(QStringLiteral("CardCaption"));
    caption->move(20, 20);

    m_cardBox = new QLineEdit(m_leftArea);
    m_cardBox->setObjectName(QStringLiteral("CardBox"));
    m_cardBox->setFont(CardFont());
    m_cardBox->setAlignment(Qt::AlignCenter);
    // A message is written smaller to fit; what is typed or scanned next is
    // written in the card font again.
    connect(m_cardBox, &QLineEdit::textEdited, this, [this] { m_cardBox->setFont(CardFont()); });
    m_cardBox->installEventFilter(new FocusColorFilter(this));
    connect(m_cardBox, &QLineEdit::returnPressed, this, [this] {
        Guarded(this, [this] { enterCard(); });
        // Also after an error box: the next scan replaces what the box holds.
        m_cardBox->selectAll();
    });

    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // All five slots are built, but only the first is shown and checked here; the exclusive group
    // keeps one ticket checked at a time.
    for (int i = 0; i < 5; ++i) {
        buildSlot(i, actions);
        group->addAction(m_slots[i].ticket);
        showSlot(m_slots[i], i == 0);
    }
    m_slots[0].ticket->setChecked(true);
    // Resizes and shows of the left area reach eventFilter, which lays it out again.
    m_leftArea->installEventFilter(this);
    return m_leftArea;
}

void QuickEntryPage::buildSlot(int index, const QHash<QString, QAction*>& actions)
{
    Slot& slot = m_slots[index];
    const QString n = QString::number(index + 1);
    slot.ticket = actions.value(QStringLiteral("aJegy") + n);
    // Actions are found by name with the 1-based slot number: index 2 uses aJegy3, aPlusz3 and
    // aMinusz3.
    slot.ticket->setCheckable(true);
    slot.button = NewActionButton(slot.ticket, m_leftArea);
    slot.plus = NewActionButton(actions.value(QStringLiteral("aPlusz") + n), m_leftArea);
    slot.minus = NewActionButton(actions.value(QStringLiteral("aMinusz") + n), m_leftArea);
    // Each slot's units start at "+1"; Enter in the units box sends focus back to the card box.
    slot.units = new QLineEdit(kOneUnit, m_leftArea);
    slot.units->setObjectName(QStringLiteral("Egyseg") + n);
    slot.units->setFont(BoldFont(QStringLiteral("Arial"), 16));
    slot.units->setAlignment(Qt::AlignCenter);
    connect(slot.ticket, &QAction::triggered, this, [this, index] { selectSlot(index); });
    connect(slot.plus->defaultAction(), &QAction::triggered, this, [this, index] { stepUnits(index, +1); });
    connect(slot.minus->defaultAction(), &QAction::triggered, this, [this, index] { stepUnits(index, -1); });
    connect(slot.units, &QLineEdit::returnPressed, this, [this] { focusCardBox(); });
}

void QuickEntryPage::showSlot(Slot& slot, bool shown)
{
    slot.ticket->setEnabled(shown);
    slot.ticket->setVisible(shown);
    slot.button->setVisible(shown);
    // The steppers show only for a shown slot whose ticket type counts units; their actions are
    // hidden along with them.
    const bool units = shown && slot.hasUnits;
    for (QWidget* w : {static_cast<QWidget*>(slot.plus), static_cast<QWidget*>(slot.units),
                       static_cast<QWidget*>(slot.minus)})
        w->setVisible(units);
    slot.plus->defaultAction()->setVisible(units);
    slot.minus->defaultAction()->setVisible(units);
}

QWidget* QuickEntryPage::buildRightArea()
{
    auto* area = new QSplitter(Qt::Vertical, this);
    area->setObjectName(QStringLiteral("RightArea"));
    area->setFixedWidth(398);
    area->setChildrenCollapsible(false);

    m_entriesGrid = new DeskGrid(QStringLiteral("DBGrid3"),
                                 {{QStringLiteral("ugyfel_nev"), QStringLiteral("Vendég")},
                                  {QStringLiteral("jegy_nev"), QStringLiteral("Jegy")}},
                                 m_entries, area);
    const QFont gridFont(QStringLiteral("Segoe UI"), 20);
    // Column 1 gets a second line with the entry's rogzitve time as HH:mm:ss at offset (2, 20), in
    // 11 and 9 point fonts; column 0 gets a font that fits its width.
    m_entriesGrid->paintCells(gridFont, [this, &gridFont](DeskCellDelegate& cells) {
        QFont nameFont = gridFont;
        nameFont.setPointSize(11);
        QFont timeFont = gridFont;
        timeFont.setPointSize(9);
        cells.setTwoLineColumn(
            1,
            [this](int row) {
                return m_entries.value(row, QStringLiteral("rogzitve"))
                    .toDateTime()
                    .toString(QStringLiteral("HH:mm:ss"));
            },
            QPoint(2, 20), nameFont, timeFont);
        cells.setFittingColumn(0);
    });
    // 248 and 124 pixels, but the ticket's name whole; a long guest name is
    // written smaller in what is left.
    m_entriesGrid->setWholeColumns({1});
    SetColumnFractions(m_entriesGrid, {2.0 / 3, 1.0 / 3}, WidthRounding::HalfEven, 26);

    m_photo = new PhotoView(area);
    m_photo->setObjectName(QStringLiteral("EntryPhotoPanel"));
    m_photo->setMinimumHeight(60);

    m_note = new QPlainTextEdit(area);
    m_note->setObjectName(QStringLiteral("EntryNoteBox"));
    m_note->setReadOnly(true);
    m_note->setFont(BoldFont(QStringLiteral("Arial"), 11));
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    area->addWidget(m_entriesGrid);
    area->addWidget(m_photo);
    area->addWidget(m_note);
    area->setStretchFactor(0, 1);
    area->setStretchFactor(1, 1);
    area->setStretchFactor(2, 0);
    // Starting heights of the grid, photo and note; only the grid and the photo take extra height.
    area->setSizes({400, 260, 108});
    return area;
}

void QuickEntryPage::buildTicketButtons()
{
    const QList<TicketSlotType> types = SlotTicketTypes();
    // One slot per ticket type in the order SlotTicketTypes gives them; slots past the types keep
    // their earlier state.
    for (int i = 0; i < types.size(); ++i) {
        Slot& slot = m_slots[i];
        slot.ticketType = types[i].key;
        slot.hasUnits = types[i].hasUnits;
        // A "&" of the name is shown, not taken for the button's mnemonic.
        const QString caption = QString(types[i].name).replace(QLatin1Char('&'), QStringLiteral("&&"));
        slot.ticket->setText(caption);
        slot.ticket->setIconText(caption);
        showSlot(slot, true);
    }
    // With no ticket types the selected type and units box stay as they were.
    if (!types.isEmpty()) {
        m_selectedType = m_slots[0].ticketType;
        m_selectedUnits = m_slots[0].units;
    }
    // The count that divides the height is capped at the five slots.
    m_slotCount = std::min(TicketTypeCount(), 5);
    // Cleared so the next layout takes the pitch from the area's height again.
    m_pitch = 0;
    layOutLeftArea();
}

void QuickEntryPage::layOutLeftArea()
{
    const int w = m_leftArea->width();
    m_cardBox->setGeometry(20, 52, w - 40, 64);
    m_saleButton->setGeometry(20, 8, w - 40, 45);
    // The pitch follows the area's height, so the buttons use the room the
    // window has once it is shown at its full size (the sell-only desk);
    // an area not laid out yet has no height to take it from.
    if (m_slotCount > 0 && m_leftArea->isVisible())
        m_pitch = (m_leftArea->height() - 148) / m_slotCount;
    // Buttons never shrink below the height of their "+" and "-".
    const int pitch = std::max(m_pitch, 57);
    // Example: a left area 600 high with 5 slots gives (600 - 148) / 5 = 90, buttons 78 high at
    // tops 128, 218, 308 and so on; at 400 high the 50 is raised to 57.
    for (int k = 0; k < 5; ++k) {
        Slot& slot = m_slots[k];
        const int top = 128 + k * pitch;
        // A slot with units leaves 221 pixels on the right for "+", the units box and "-": in an
        // area 500 wide the button ends at 279 and "+" starts at 283.
        slot.button->setGeometry(20, top, slot.hasUnits ? w - 241 : w - 40, pitch - 12);
        slot.plus->setGeometry(w - 217, top, 47, 45);
        slot.units->setGeometry(w - 160, top, 77, 32);
        slot.minus->setGeometry(w - 76, top, 47, 45);
    }
}

bool QuickEntryPage::eventFilter(QObject* watched, QEvent* event)
{
    // Show is handled too, since the pitch can only be taken from the area once it is visible.
    if (watched == m_leftArea && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        layOutLeftArea();
    return QWidget::eventFilter(watched, event);
}

void QuickEntryPage::selectSlot(int index)
{
    m_slots[index].ticket->setChecked(true);
    // The selection is the slot's ticket type and its units box; enterCard reads both.
    m_selectedType = m_slots[index].ticketType;
    m_selectedUnits = m_slots[index].units;
    focusCardBox();
}

void QuickEntryPage::stepUnits(int index, int step)
{
    QLineEdit* box = m_slots[index].units;
    // Plus adds one, minus stops at 1: "+3" becomes "+4" or "+2", and "+1" stays "+1" on minus.
    const int value =
        step > 0 ? LenientStrToInt(box->text()) + 1 : std::max(1, LenientStrToInt(box->text()) - 1);
    box->setText(QStringLiteral("+") + QString::number(value));
    focusCardBox();
}

void QuickEntryPage::openTodaysEntries()
{
    // Opened only once; refresh is what reads an open list again.
    if (!m_entries.isOpen())
        m_entries.open();
}

void QuickEntryPage::focusCardBox()
{
    m_cardBox->setFocus();
}

void QuickEntryPage::refresh()
{
    if (m_entries.isOpen())
        m_entries.refresh();
}

void QuickEntryPage::showGuestPhoto(int guestKey)
{
    m_photo->showFile(GuestPhotoPath(guestKey));
}

void QuickEntryPage::ShowEntryMessage(const QString& text, bool isError)
{
    PlaySound(isError ? SoundKind::Hand : SoundKind::Exclamation);
    m_cardBox->setFont(FittingFont(m_cardBox, text));
    m_cardBox->setText(text);
    // The message is left selected, so the next scan or keystroke replaces it.
    m_cardBox->selectAll();
}

void QuickEntryPage::enterCard()
{
    // Enter on an empty box does nothing.
    if (m_cardBox->text().isEmpty())
        return;
    // Today's entries stay on screen until they are read again, so a refusal
    // from the database (more units than the pass has left) does not blank
    // the list behind its error box.
    const QString card = NormalizeCode(m_cardBox->text().trimmed());
    // An empty card is nobody's and never the locked one.
    if (!card.isEmpty() && card == m_lastCard) {
        ShowEntryMessage(QStringLiteral("Ismételt kártyahasználat. Várjon 3 másodpercet!"), true);
        return reopenTodaysEntries();
    }
    // With no selected slot one unit is booked.
    const int units = LenientStrToInt(m_selectedUnits ? m_selectedUnits->text() : kOneUnit);
    // With the offline desk already out of reach, the server is not tried at all.
    if (m_offlineDesk && m_offlineDesk->isOffline())
        return enterCardOffline(card, units);
    CardScan scan;
    try {
        // The callback shows the owner's note and photo as soon as the owner is known; a guest
        // with a usable pass also gets the box cleared and set back to the card font.
        scan = ScanCard(m_selectedType, card, Beall().Felhasznalo, units, [this](const CardOwner& owner) {
            m_note->setPlainText(owner.note);
            showGuestPhoto(owner.guest);
            if (owner.guest != 0 && owner.hasUsablePass) {
                m_cardBox->clear();
                m_cardBox->setFont(CardFont());
            }
        });
    } catch (const SqlError& error) {
        // Only an unreachable server with an offline desk attached switches to the journal; any
        // other error goes on to the caller.
        if (!takeOutage(error))
            throw;
        return enterCardOffline(card, units);
    }
    // With no guest behind the card, the scan's one-time ticket result decides.
    if (scan.owner.guest == 0)
        return showOneTimeTicket(scan.oneTime, std::move(scan.todaysEntries));
    if (!scan.owner.hasUsablePass) {
        ShowEntryMessage(QStringLiteral("Nincs felhasználható egység."), true);
        return showTodaysEntries(std::move(scan.todaysEntries));
    }
    passEntered(card);
    // The counter keeps the program notice at its end, nine spaces after the count.
    m_counter->setText(QStringLiteral("Belépők száma ma: %1%2%3")
                           .arg(scan.entry.todaysMovements)
                           .arg(QString(9, QLatin1Char(' ')), Notice()));
    AfterBooking(QStringLiteral("A belépés rögzítve, a vendég beléphet."), [&] {
        showTodaysEntries(std::move(scan.todaysEntries));
        // Printed last: a ticket that fails to print must not hide the
        // entry, which is already made, from the list and the counter.
        PrintEntryTicket(scan.entry.movement);
    });
}

void QuickEntryPage::passEntered(const QString& card)
{
    for (Slot& slot : m_slots)
        slot.units->setText(kOneUnit);
    // Example: card A at 0 s starts the lock; card B at 2 s takes over m_lastCard, but the lock
    // still ends at 3 s.
    m_lastCard = card;
    // A lock already running keeps its count.
    if (!m_lockTimer.isActive())
        m_lockTimer.start();
}

void QuickEntryPage::keepJournal(const ConnectionParams& server, const QString& journalPath)
{
    // The offline band goes at the top of the page layout; coming back online reads today's
    // entries again under Guarded.
    m_offlineDesk = new OfflineDesk(server, journalPath, Beall().FontSize, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_offlineDesk->band());
    connect(m_offlineDesk, &OfflineDesk::backOnline, this,
            [this] { Guarded(this, [this] { reopenTodaysEntries(); }); });
}

bool QuickEntryPage::takeOutage(const SqlError& error)
{
    // Without an offline desk every error is passed on.
    if (!m_offlineDesk || !ServerOutOfReach(error))
        return false;
    m_offlineDesk->goOffline();
    return true;
}

void QuickEntryPage::enterCardOffline(const QString& card, int units)
{
    const QString user = Beall().Felhasznalo;
    // The journal entry also carries the key ScanKeyForLater makes from the same values, and the
    // local time of the scan.
    const OfflineAdmission admission = m_offlineDesk->admit(
        {m_selectedType, card, user, units, ScanKeyForLater(m_selectedType, card, user, units),
         QDateTime::currentDateTime()});
    m_note->setPlainText(admission.note);
    showGuestPhoto(admission.guest);
    switch (admission.outcome) {
    // A pass entry clears the box and starts the repeat lock as an online one does, then prints
    // the ticket by its journal sequence.
    case OfflineOutcome::PassEntry:
        m_cardBox->clear();
        m_cardBox->setFont(CardFont());
        passEntered(card);
        return PrintOfflineEntryTicket(admission.sequence);
    case OfflineOutcome::OneTimeEntry:
        return ShowEntryMessage(QStringLiteral("Beléphet"), false);
    default:
        // Every other outcome is a refusal, worded by OfflineRefusalText.
        return ShowEntryMessage(OfflineRefusalText(admission.outcome), true);
    }
}

void QuickEntryPage::showOneTimeTicket(OneTimeResult result, QSqlQuery&& todaysEntries)
{
    // Any result but Admitted is shown as an invalid card or ticket.
    if (result != OneTimeResult::Admitted) {
        ShowEntryMessage(QStringLiteral("Érvénytelen kártya, vagy belépőjegy"), true);
        return showTodaysEntries(std::move(todaysEntries));
    }
    ShowEntryMessage(QStringLiteral("Beléphet"), false);
    AfterBooking(QStringLiteral("A belépőjegy érvényes volt, a belépés rögzítve, a vendég beléphet."),
                 [&] { showTodaysEntries(std::move(todaysEntries)); });
}

void QuickEntryPage::showTodaysEntries(QSqlQuery&& read)
{
    // A query ScanCard already read is shown as it is; an inactive one means the list is read
    // again.
    if (read.isActive())
        return m_entries.show(std::move(read));
    reopenTodaysEntries();
}

void QuickEntryPage::reopenTodaysEntries()
{
    // Without the server the list keeps what it showed last.
    if (m_offlineDesk && m_offlineDesk->isOffline())
        return;
    m_entries.open();
}
