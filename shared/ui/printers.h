#pragma once

#include <QString>

// The system's default printer, or empty text when there is none.
QString DefaultPrinterName();
