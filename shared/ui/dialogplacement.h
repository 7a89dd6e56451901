#pragma once

#include <QString>

class QWidget;

// Font size and stored geometry of a window, in the configuration file
// section named after it; DialogFrame applies them to every dialog.

// The window's font in `pointSize` points; 0 (no configuration read) gives 9.
void ApplyFontSize(QWidget* window, int pointSize);

void RestorePos(QWidget* window, const QString& section);
void StorePos(const QWidget* window, const QString& section);
// Only the size; the caller places the window itself.
void RestoreSize(QWidget* window, const QString& section);
void RestoreBounds(QWidget* window, const QString& section);
void StoreBounds(const QWidget* window, const QString& section);
