#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// Draws the EAN-8 symbol of `code` stretched into `box` (device units), the
// digits under the bars. Only eight digits ending in their right check digit
// are drawn: any other text (false, nothing drawn) would give bars that scan
// as another number.
bool DrawEan8(QPainter& painter, const QRectF& box, const QString& code);
