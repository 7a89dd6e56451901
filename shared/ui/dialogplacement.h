#pragma once

#include <QString>

class QWidget;

// Font size and stored geometry of the desk's dialogs, in the configuration
// file section named after each window.

// The window's font in `pointSize` points; 0 (no configuration read) gives 9.
void ApplyFontSize(QWidget* window, int pointSize);

void RestorePos(QWidget* window, const QString& section);
void StorePos(const QWidget* window, const QString& section);
// Only the size; the caller places the window itself.
void RestoreSize(QWidget* window, const QString& section);
void RestoreBounds(QWidget* window, const QString& section);
// A configuration file that cannot be written costs only the geometry.
void StoreBounds(const QWidget* window, const QString& section);
