#pragma once

#include <QHash>
#include <QWidget>

class QAction;

// The "Termék eladás" page: sale through an order. Its controls come with the
// desk's sale work; the main window already calls these points.
class SalePage : public QWidget
{
    Q_OBJECT

public:
    explicit SalePage(const QHash<QString, QAction*>& actions, QWidget* parent = nullptr);

    // Column widths of the order-line and product grids.
    void layoutColumns();
    // The card box gets the cash-sale guest's card, focused and selected.
    void startWithCard(const QString& card);
    // A new order for the cash-sale guest.
    void newCashSaleOrder();
    // Re-reads order header, order lines and products, each when open.
    void refresh();
};
