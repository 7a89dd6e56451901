#pragma once

#include <QString>

class QVariant;

// Numbers on screen, in reports and exports, with Hungarian conventions
// whatever the machine's locale. Format characters: "0" a digit always shown,
// "#" a digit shown when significant, "." the decimal separator (printed as
// ","), anything else literal. Rounded half away from zero; digits beyond the
// placeholders of the integer part go before the first one; blanks left of
// the first digit are not printed. "### ### ##0": 14650 -> "14 650".
QString FormatFloat(const QString& format, double value);

// An amount of money in the format; one that carries fillér keeps two
// decimals even when the format shows none, as the database's own money
// texts do, so printed lines and their total add up. "### ### ##0":
// 18287.5 -> "18 287,50", 18288 -> "18 288".
QString FormatMoney(const QString& format, double value);

// A number typed by the operator, with "," or "." as the decimal separator.
// *ok (when given) tells whether the text was a finite number; 0 otherwise.
double ParseOperatorNumber(const QString& text, bool* ok);

// Whether a value holds a number (an integer or a floating type), not a text.
bool IsNumberValue(const QVariant& value);
