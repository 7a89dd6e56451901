/*
 * Reports the system's default printer name through Qt's printer information.
 */
#include "ui/printers.h"

#include <QPrinterInfo>

QString DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}
