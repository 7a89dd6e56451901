#pragma once

class QWidget;

// The settings window (the caller reads the settings row again afterwards)
// and the free SQL window.
void ShowSettingsWindow(QWidget* owner);
void OpenSqlWindow(QWidget* owner);
