#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// Draws the EAN-8 symbol of `code` stretched into `box` (device units), the
// digits under the bars. The first seven digits are encoded and the check
// digit computed. False (nothing drawn) when the code cannot be encoded.
bool DrawEan8(QPainter& painter, const QRectF& box, const QString& code);
