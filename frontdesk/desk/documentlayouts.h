#pragma once

#include "report/reportlayout.h"

// The layouts of the desk documents on the 75 mm receipt roll.

ReportLayout EntryTicketLayout();
// Titled "qrBlokk" and the order key in seven digits; the total in the money
// format, with fillér when the lines have them.
ReportLayout ReceiptLayout(int order, const QString& moneyFormat);
// Titled "qrEgyszeri" and the given number.
ReportLayout SingleUseTicketLayout(int number);
