#pragma once

#include "core/connection.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The statements of a sale through an order.

QStringList OrderHeaderSql(int order);
QStringList OrderLinesSql(int order);
QStringList ProductListSql();
// The product view of the buyer: passes are not sold to the cash-sale guest.
QString ProductView(bool cashSaleGuest);
// Products the search text occurs in (name or granted ticket type), matched
// literally; every product for an empty text.
QString ProductSearchCondition(const QString& text);
// The price of a line: the guest's discount applies to products that allow
// it.
double LinePrice(double price, bool discountAllowed, double discountPercent);

// A new open order of the guest; its key.
int NewOrder(int guest, const QString& user, QSqlDatabase db = MainConnection());
// The guest's newest order that is neither deleted nor booked, 0 when none.
int ContinuedOrder(int guest, QSqlDatabase db = MainConnection());
void AddOrderLine(int order, int product, double price, const QString& user,
                  QSqlDatabase db = MainConnection());
void RemoveOrderLine(int line, QSqlDatabase db = MainConnection());
// Marks an open order deleted: it is neither continued nor booked.
void DiscardOrder(int order, QSqlDatabase db = MainConnection());

// What the desk prints for a paid order.
struct PaidOrder
{
    int order = 0;      // the receipt
    QList<int> tickets; // the one-time tickets issued, in the order of the lines
};

// Pays the order all or nothing: books it, writes its cash entries, gives the
// order's guest the pass of every pass line and issues a one-time ticket
// (EAN-8 "99" + key in five digits + check digit) for every one-time line, as
// the database holds the lines. A failure reaches the caller and leaves the
// order unpaid; a booked or discarded order is refused in Hungarian.
PaidOrder PayOrder(int order, const QString& user, QSqlDatabase db = MainConnection());
bool IsOrderBooked(int order, QSqlDatabase db = MainConnection());
