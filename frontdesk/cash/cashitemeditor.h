#pragma once

struct CashItem;
class QWidget;

// "Kassza tétel szerkesztés": the day and the type shown, the amount and the
// text typed into the item; true when "OK" was pressed.
bool EditCashItem(QWidget* owner, CashItem& item);
