/*
 * Lays out the sale page and drives a sale through the saleorder statements. The page has three
 * parts: the order side (card box, guest name, total and line grid), a column of action buttons,
 * and the product side (search box and product grid). A scanned card opens an order, and showOrder
 * opens the header, product and line data sets; SetSaleState(true) then switches the actions on.
 * Paying, closing and discarding all end in SetSaleState(false), which closes the three data sets
 * and puts the cash guest's card back in the box. m_open is the flag every handler checks first,
 * and handlers run inside Guarded.
 */
#include "desk/salepage.h"

#include "common/gueststore.h"
#include "common/runstate.h"
#include "core/booking.h"
#include "core/errors.h"
#include "core/numberformat.h"
#include "core/querytext.h"
#include "desk/deskcells.h"
#include "desk/deskdocuments.h"
#include "desk/deskgrid.h"
#include "desk/salestore.h"
#include "ui/errorguard.h"
#include "ui/focuscolor.h"
#include "ui/searchhandoff.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QFont DeskFont(const QString& family, int points, bool bold = false, bool italic = false)
{
    QFont font(family, points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QLabel* NewLabel(const QString& name, const QString& text, const QFont& font, QPoint at, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->move(at);
    return label;
}

QLineEdit* NewBox(const QString& name, const QFont& font, const QRect& geometry, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(font);
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(geometry);
    return box;
}

// A disabled action does not fire its shortcut either, so a hidden action cannot be reached from
// the keyboard.
void SetShown(QAction* action, bool shown)
{
    action->setEnabled(shown);
    action->setVisible(shown);
}

QPixmap ProductIcon(bool isPass)
{
    // Passes get the detailed-view icon and other products the file icon, both drawn at 32×32.
    const QStyle::StandardPixmap kind = isPass ? QStyle::SP_FileDialogDetailedView : QStyle::SP_FileIcon;
    return QApplication::style()->standardIcon(kind).pixmap(32, 32);
}

// The name with the row's "sorstr" line under it, and the amount beside it in
// bold: the drawing of both the order lines and the products.
void NameAndAmountCells(DeskCellDelegate& cells, const DataSet& data, int nameColumn)
{
    const QFont nameFont = DeskFont(QStringLiteral("Segoe UI"), 10);
    // The lambda keeps a reference to data, so the callers pass the page's own members, which live
    // as long as the grids.
    cells.setTwoLineColumn(
        nameColumn, [&data](int row) { return data.value(row, QStringLiteral("sorstr")).toString(); },
        QPoint(20, 20), nameFont, nameFont);
    // The column after the name holds the amount: osszar for order lines and ar for products.
    cells.setColumnFont(nameColumn + 1, DeskFont(QStringLiteral("Segoe UI"), 11, true));
}

QFont GridFont()
{
    return DeskFont(QStringLiteral("Segoe UI"), 20);
}

// Whether the database still holds the order unbooked. An order it cannot
// tell about counts as paid, so it is never paid twice.
bool StillUnbooked(int order)
{
    try {
        // Only OvixError is turned into "booked"; any other exception still propagates.
        return !IsOrderBooked(order);
    } catch (const OvixError&) {
        return false;
    }
}

} // namespace

SalePage::SalePage(const QHash<QString, QAction*>& actions, QWidget* parent)
    : QWidget(parent), m_actions(actions)
{
    setObjectName(QStringLiteral("p02"));
    // Only the SQL is set here; the products are opened by showOrder.
    m_products.setSql(ProductListSql());

    m_orderSide = buildOrderSide();
    m_buttonColumn = buildButtonColumn();
    m_productSide = buildProductSide();
    const TBeall& beall = Beall();
    m_lineGrid->setNumberFormat(QStringLiteral("osszar"), beall.FormatFt);
    m_lineGrid->setNumberFormat(QStringLiteral("db"), beall.FormatDb);
    m_productGrid->setNumberFormat(QStringLiteral("ar"), beall.FormatFt);
    m_productGrid->setNumberFormat(QStringLiteral("db"), beall.FormatDb);

    auto* focusColor = new FocusColorFilter(this);
    m_cardBox->installEventFilter(focusColor);
    m_search->installEventFilter(focusColor);
    new SearchHandOff(m_search, m_productGrid, [this](const QString& text) { search(text); });
    // Installed last, so it sees the grid's Enter before the hand-off does.
    m_productGrid->installEventFilter(this);

    connect(m_cardBox, &QLineEdit::returnPressed, this,
            [this] { Guarded(this, [this] { openOrderByCard(); }); });
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { Guarded(this, [&] { search(text); }); });
    // Enter in the search box and a double-click on a product both trigger aHozza, so both go
    // through onAction's visibility check into addLine.
    connect(m_search, &QLineEdit::returnPressed, m_actions.value(QStringLiteral("aHozza")),
            &QAction::trigger);
    connect(m_productGrid, &QAbstractItemView::doubleClicked, m_actions.value(QStringLiteral("aHozza")),
            &QAction::trigger);
    connect(m_lineGrid, &QAbstractItemView::doubleClicked, m_actions.value(QStringLiteral("aVissza")),
            &QAction::trigger);
    onAction("aHozza", &SalePage::addLine);
    onAction("aVissza", &SalePage::removeLine);
    onAction("aKesz", &SalePage::pay);
    onAction("aKesz2", &SalePage::closeOrder);
    onAction("aMegsem", &SalePage::discardOrder);
    // The page starts with no open order. SetSaleState(false) reads the cash guest's card from the
    // database, which is why it runs inside Guarded.
    Guarded(this, [this] { SetSaleState(false); });
}

QWidget* SalePage::buildOrderSide()
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("OrderSide"));
    auto* top = new QWidget(side);
    top->setFixedHeight(140);
    NewLabel(QStringLiteral("OrderCaption"), QStringLiteral("Kérem a kártyát"),
             DeskFont(QStringLiteral("Arial"), 16, true), QPoint(20, 24), top);
    m_cardBox = NewBox(QStringLiteral("SaleCardBox"), DeskFont(QStringLiteral("Arial"), 24, true),
                       QRect(20, 52, 365, 45), top);
    m_guestName = NewLabel(QStringLiteral("OrderGuestName"), QString(),
                           DeskFont(QStringLiteral("Arial"), 14, false, true), QPoint(20, 104), top);
    m_total = NewLabel(QStringLiteral("OrderTotal"), QString(), DeskFont(QStringLiteral("Arial"), 20, true),
                       QPoint(276, 104), top);
    m_guestName->setFixedWidth(250);
    m_total->setMinimumWidth(200);

    m_lineGrid = new DeskGrid(QStringLiteral("OrderLineGrid"),
                              {{QStringLiteral("termek_nev"), QStringLiteral("Termék")},
                               {QStringLiteral("osszar"), QStringLiteral("Ár")}},
                              m_lines, side);
    SetColumnFractions(m_lineGrid, {0.67, 0.33}, WidthRounding::HalfEven, 44);
    m_lineGrid->paintCells(GridFont(),
                           [this](DeskCellDelegate& cells) { NameAndAmountCells(cells, m_lines, 0); });

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(m_lineGrid, 1);
    return side;
}

QWidget* SalePage::buildButtonColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("ButtonColumn"));
    column->setFixedWidth(161);
    // Each pair is an action name and the button's top edge in pixels within the column.
    const std::pair<const char*, int> buttons[] = {{"aUj", 20},    {"aHozza", 88},  {"aVissza", 148},
                                                   {"aKesz", 216}, {"aKesz2", 276}, {"aMegsem", 340}};
    for (const auto& [name, top] : buttons) {
        QAction* action = m_actions.value(QLatin1String(name));
        auto* button = new QToolButton(column);
        button->setObjectName(QLatin1String(name) + QStringLiteral("Button"));
        button->setDefaultAction(action);
        // Under the icon, the longest caption fits the button.
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFont(DeskFont(QStringLiteral("Arial"), 11, true));
        button->setGeometry(6, top, 149, 57);
        // A tool button takes its action's state but not its visibility:
        // with no open order only "Új" stands in the column.
        const auto follow = [button, action] { button->setVisible(action->isVisible()); };
        connect(action, &QAction::changed, button, follow);
        // Called once here, so the button matches the action's visibility before any changed
        // signal arrives.
        follow();
    }
    return column;
}

QWidget* SalePage::buildProductSide()
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("ProductSide"));
    auto* top = new QWidget(side);
    top->setFixedHeight(104);
    NewLabel(QStringLiteral("SearchCaption"), QStringLiteral("Kereső"),
             DeskFont(QStringLiteral("Arial"), 16, true), QPoint(20, 24), top);
    m_search = NewBox(QStringLiteral("SearchBox"), DeskFont(QStringLiteral("Arial"), 24, true),
                      QRect(20, 52, 329, 45), top);

    m_productGrid = new DeskGrid(QStringLiteral("ProductGrid"),
                                 {{QStringLiteral("ezberlet"), QString()},
                                  {QStringLiteral("termek_nev"), QStringLiteral("Termék")},
                                  {QStringLiteral("ar"), QStringLiteral("Ár")}},
                                 m_products, side);
    m_productGrid->paintCells(GridFont(), [this](DeskCellDelegate& cells) {
        NameAndAmountCells(cells, m_products, 1);
        cells.setIconColumn(0, [this](int row) {
            return ProductIcon(m_products.value(row, QStringLiteral("ezberlet")).toString() ==
                               QLatin1String("I"));
        });
    });

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(m_productGrid, 1);
    return side;
}

void SalePage::onAction(const char* name, void (SalePage::*handler)())
{
    // The actions' shortcuts reach the whole window: only the page on show
    // acts on them.
    connect(m_actions.value(QLatin1String(name)), &QAction::triggered, this, [this, handler] {
        if (isVisible())
            Guarded(this, [&] { (this->*handler)(); });
    });
}

void SalePage::layoutColumns()
{
    // Like every desk grid, from the grid's outer width.
    const int w = m_productGrid->width() - 92;
    // Example: a grid 592 wide gives w = 500, so the columns are 48, nearbyint(335.0) = 335 and
    // nearbyint(165.0) = 165.
    m_productGrid->setColumnWidth(0, 48);
    m_productGrid->setColumnWidth(1, static_cast<int>(std::nearbyint(0.67 * w)));
    m_productGrid->setColumnWidth(2, static_cast<int>(std::nearbyint(0.33 * w)));
}

void SalePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Products take the right half of the page and the buttons the column
    // left of it, at once and whatever width the page had before; the order
    // gets the rest.
    const int productLeft = width() - width() / 2;
    // Example: a page 1001 wide puts the products at 501 with width 500, the 161-wide buttons at
    // 340, and gives the order side 340.
    const int buttonLeft = productLeft - m_buttonColumn->width();
    m_productSide->setGeometry(productLeft, 0, width() / 2, height());
    m_buttonColumn->setGeometry(buttonLeft, 0, m_buttonColumn->width(), height());
    // The max keeps the width at zero or more when the page is narrower than half its width plus
    // the button column.
    m_orderSide->setGeometry(0, 0, std::max(0, buttonLeft), height());
    layoutColumns();
}

bool SalePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_productGrid)
        return QWidget::eventFilter(watched, event);
    // The grid's own Resize also lays out the columns, but it falls through and returns false so
    // the grid still handles it.
    if (event->type() == QEvent::Resize)
        layoutColumns();
    // The cast is only read once the next line has confirmed a KeyPress.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Returning true keeps this Enter from the grid and from SearchHandOff.
        m_actions.value(QStringLiteral("aHozza"))->trigger();
        return true;
    }
    return false;
}

void SalePage::SetSaleState(bool open)
{
    // Set before applyActionStates, which reads m_open.
    m_open = open;
    applyActionStates();
    if (open)
        return;
    // After these closes the header is not open, so showHeader blanks the name and the total.
    m_header.close();
    m_products.close();
    m_lines.close();
    showHeader();
    // The cash guest's card stays selected in the box: a scan replaces it, and Enter alone starts
    // a cash sale.
    startWithCard(GuestCard(Beall().Kasszaugyfel));
}

void SalePage::applyActionStates()
{
    for (const char* name : {"aKesz", "aHozza", "aVissza", "aMegsem"})
        SetShown(m_actions.value(QLatin1String(name)), m_open);
    // aKesz2 leaves the order open for ContinuedOrder. A cash order is never continued, because
    // openOrderByCard always makes a new one, so aKesz2 is hidden for it.
    SetShown(m_actions.value(QStringLiteral("aKesz2")), m_open && m_orderGuest != Beall().Kasszaugyfel);
    m_cardBox->setEnabled(!m_open);
    m_search->setEnabled(m_open);
    m_search->setVisible(m_open);
    SetShown(m_actions.value(QStringLiteral("aUj")), !m_open);
}

void SalePage::startWithCard(const QString& card)
{
    // The main window shares "Új" with the guest page: back here it follows
    // this page's state again.
    applyActionStates();
    m_cardBox->setText(card);
    // While an order is open the box is disabled and keeps no focus.
    if (m_cardBox->isEnabled())
        m_cardBox->setFocus();
    m_cardBox->selectAll();
}

void SalePage::openOrderByCard()
{
    const int guest = GuestByCard(m_cardBox->text());
    const int cashGuest = Beall().Kasszaugyfel;
    int order = 0;
    // Testing guest != 0 keeps an unknown card out of this branch even when Kasszaugyfel is 0.
    if (guest != 0 && guest == cashGuest) {
        useProductView(guest);
        order = NewOrder(guest, Beall().Felhasznalo);
    } else if (guest == 0) {
        // The message goes into the box itself and is selected, so the next scan overwrites it.
        m_cardBox->setText(QStringLiteral("Érvénytelen kártya."));
        m_cardBox->selectAll();
        return;
    } else {
        useProductView(guest);
        // A named guest resumes their newest open order, such as one left by closeOrder, and gets
        // a new one only when there is none.
        order = ContinuedOrder(guest);
        if (order == 0)
            order = NewOrder(guest, Beall().Felhasznalo);
    }
    showOrder(order, guest);
}

void SalePage::useProductView(int guest)
{
    // Passes cannot be sold to the anonymous buyer.
    SetFrom(m_products.sql(), ProductView(guest == Beall().Kasszaugyfel));
}

void SalePage::showOrder(int order, int guest)
{
    m_order = order;
    // applyActionStates reads m_orderGuest through SetSaleState(true) below, so it must be set
    // first.
    m_orderGuest = guest;
    m_header.setSql(OrderHeaderSql(order));
    m_header.open();
    showHeader();
    m_products.open();
    m_productGrid->showCurrentRow();
    m_lines.setSql(OrderLinesSql(order));
    m_lines.open();
    SetSaleState(true);
    m_search->setFocus();
}

void SalePage::newCashSaleOrder()
{
    if (m_open)
        return;
    const int cashGuest = Beall().Kasszaugyfel;
    m_cardBox->setText(GuestCard(cashGuest));
    useProductView(cashGuest);
    showOrder(NewOrder(cashGuest, Beall().Felhasznalo), cashGuest);
}

void SalePage::refresh()
{
    // Only open data sets are read, so a refresh with no order open reads no lines or header.
    if (m_header.isOpen()) {
        m_header.refresh();
        showHeader();
    }
    if (m_lines.isOpen()) {
        m_lines.refresh();
        m_lineGrid->showCurrentRow();
    }
    if (m_products.isOpen()) {
        m_products.refresh();
        m_productGrid->showCurrentRow();
    }
}

void SalePage::showHeader()
{
    const bool shown = m_header.isOpen() && m_header.recordCount() > 0;
    m_guestName->setText(shown ? m_header.currentValue(QStringLiteral("ugyfel_nev")).toString() : QString());
    m_total->setText(
        shown ? FormatFloat(Beall().FormatFt, m_header.currentValue(QStringLiteral("ar")).toDouble())
              : QString());
}

void SalePage::search(const QString& text)
{
    m_products.close();
    // The products are closed first, so their WHERE changes while nothing is read from them.
    SetWhere(m_products.sql(), ProductSearchCondition(text), true);
    m_products.open();
    // With a non-empty text, locate moves the current row to the matching name.
    if (!text.isEmpty())
        m_products.locate(QStringLiteral("termek_nev"), text);
    m_productGrid->showCurrentRow();
}

void SalePage::addLine()
{
    // With no current product (row -1) nothing is added.
    if (!m_open || m_products.currentRow() < 0)
        return;
    // Example: ar 1000, vankedv "I" and kedvezmeny 10 give a line price of 900.
    const double price =
        LinePrice(m_products.currentValue(QStringLiteral("ar")).toDouble(),
                  m_products.currentValue(QStringLiteral("vankedv")).toString() == QLatin1String("I"),
                  m_header.currentValue(QStringLiteral("kedvezmeny")).toDouble());
    AddOrderLine(m_order, m_products.currentValue(QStringLiteral("termek")).toInt(), price,
                 Beall().Felhasznalo);
    m_lines.refresh();
    // This selects the last row of the lines, which are sorted by their first column.
    m_lines.setCurrentRow(m_lines.recordCount() - 1);
    m_lineGrid->showCurrentRow();
    m_header.refresh();
    showHeader();
    // Clearing a non-empty box fires textChanged, which calls search. An empty box sends no
    // signal, so search is called directly.
    if (m_search->text().isEmpty())
        search(QString());
    else
        m_search->clear();
    m_search->setFocus();
}

void SalePage::removeLine()
{
    if (!m_open || m_lines.currentRow() < 0)
        return;
    RemoveOrderLine(m_lines.currentValue(QStringLiteral("rendeles_sor")).toInt());
    // The header is read again so the total includes the removed line.
    m_header.refresh();
    showHeader();
    m_lines.refresh();
    m_lineGrid->showCurrentRow();
}

void SalePage::pay()
{
    if (!m_open)
        return;
    PaidOrder paid;
    try {
        paid = PayOrder(m_order, Beall().Felhasznalo);
    } catch (...) {
        // A paid order is offered neither for more lines nor for "Mégsem":
        // the page leaves it unless the database still holds it unbooked.
        if (!StillUnbooked(m_order))
            closeOrder();
        // The error is rethrown only after the page has left the paid order.
        throw;
    }
    // Printed before the page reads anything again, so a read that fails
    // cannot keep the paid documents from the printer.
    AfterBooking(QStringLiteral("A fizetés megtörtént, a rendelés le van könyvelve."), [&] {
        try {
            PrintSaleDocuments(paid.order, paid.tickets);
        } catch (...) {
            // The order is already booked, so a failed print still closes it before the error is
            // rethrown.
            closeOrder();
            throw;
        }
        closeOrder();
    });
}

void SalePage::closeOrder()
{
    if (!m_open)
        return;
    resetSearch();
    SetSaleState(false);
}

void SalePage::discardOrder()
{
    if (!m_open)
        return;
    // Its UPDATE touches only an unbooked order, and the page closes the order either way.
    DiscardOrder(m_order);
    resetSearch();
    SetSaleState(false);
}

void SalePage::resetSearch()
{
    // The list closes with the order: no need to read it for the empty box.
    const QSignalBlocker block(m_search);
    m_search->clear();
    // The WHERE is still reset, so the next order's products open without the old filter.
    SetWhere(m_products.sql(), ProductSearchCondition(QString()), true);
}
