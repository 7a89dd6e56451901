#pragma once

#include <QString>
#include <QStringList>

// The statements of a sale through an order, on the main connection.

QStringList OrderHeaderSql(int order);
QStringList OrderLinesSql(int order);
QStringList ProductListSql();
// Products the search text occurs in (name or granted ticket type), matched
// literally; every product for an empty text.
QString ProductSearchCondition(const QString& text);
// The price of a line: the guest's discount applies to products that allow
// it.
double LinePrice(double price, bool discountAllowed, double discountPercent);

QString GuestCard(int guest);
// A new open order of the guest; its key.
int NewOrder(int guest, const QString& user);
// The guest's newest order that is neither deleted nor booked, 0 when none.
int ContinuedOrder(int guest);
void AddOrderLine(int order, int product, double price, const QString& user);
void RemoveOrderLine(int line);
void BookOrder(int order);
void GrantPass(int product, int guest, const QString& user);
// A new one-time ticket of the product with its EAN-8 code "99" + key in five
// digits + check digit; its key.
int IssueOneTimeTicket(int product);
// Marks an open order deleted: it is neither continued nor booked.
void DiscardOrder(int order);
