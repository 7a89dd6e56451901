#pragma once

#include "core/dataset.h"

#include <QHash>
#include <QWidget>

class DeskGrid;
class QAction;
class QLabel;
class QLineEdit;

// The "Termék eladás" page: a sale through an order of a guest found by card,
// or of the cash-sale guest, with products picked from a searchable list.
// Create it once the main connection and the settings row are read.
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
    // The controls of the no-order (false) or the open-order (true) state.
    void SetSaleState(bool open);

    int currentOrder() const { return m_order; }
    bool isOrderOpen() const { return m_open; }
    DataSet& orderLines() { return m_lines; }
    DataSet& products() { return m_products; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildOrderSide();
    QWidget* buildButtonColumn();
    QWidget* buildProductSide();
    void onAction(const char* name, void (SalePage::*handler)());
    void applyActionStates();
    void openOrderByCard();
    void showOrder(int order, int guest);
    void useProductView(int guest);
    void showHeader();
    void search(const QString& text);
    void addLine();
    void removeLine();
    void pay();
    void closeOrder();
    void discardOrder();
    void resetSearch();

    QHash<QString, QAction*> m_actions;
    DataSet m_header;
    DataSet m_lines;
    DataSet m_products;
    int m_order = 0;
    int m_orderGuest = 0;
    bool m_open = false;

    QWidget* m_orderSide = nullptr;
    QWidget* m_buttonColumn = nullptr;
    QWidget* m_productSide = nullptr;
    QLineEdit* m_cardBox = nullptr;
    QLabel* m_guestName = nullptr;
    QLabel* m_total = nullptr;
    DeskGrid* m_lineGrid = nullptr;
    QLineEdit* m_search = nullptr;
    DeskGrid* m_productGrid = nullptr;
};
