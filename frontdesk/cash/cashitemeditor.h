#pragma once

struct CashItem;
class QWidget;

// "Kassza tétel szerkesztés": the day and the type shown, the amount and the
// text typed into the item, booked under the user on "OK". The booked
// entry's key, -1 when closed otherwise.
int EditCashItem(QWidget* owner, const CashItem& item);
