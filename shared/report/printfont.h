#pragma once

#include "report/reportlayout.h"

#include <QFont>

// The font a report text is drawn in. The layouts name Windows fonts; each
// is drawn in a font Debian ships with the same character widths, so a text
// takes the room the layout gave it: Arial, Times New Roman and Courier New
// in Liberation Sans, Serif and Mono (fonts-liberation2), Tahoma in the
// Tahoma of fonts-wine (registered from its file on first use). Any other
// family is left to fontconfig.
QFont PrintFont(const ReportFont& font);
