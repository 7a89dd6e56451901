#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// Window geometry in the configuration file, one section per window.

// Fits a window into the work area: a window past the right or bottom edge
// moves back to 0; one that sticks out moves left/up, or when wider/taller
// than the area it is placed at 0 and given the area's size.
QRect FitIntoWorkArea(const QRect& bounds, const QRect& workArea);

QPoint LoadFormPos(const QString& section);
// A configuration file that cannot be written is ignored here.
void SaveFormPos(const QString& section, int left, int top);
QRect LoadFormBounds(const QString& section, int currentWidth, int currentHeight);
void SaveFormBounds(const QString& section, int left, int top, int height, int width);
