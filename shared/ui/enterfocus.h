#pragma once

#include <functional>

class QWidget;

// Enter in a data box or check box of the dialog moves the focus to the next
// control, as in every editor of the desk. When onCtrlEnter is given,
// Ctrl+Enter moves on as well and then calls it (typically "close with OK");
// on any other control but a multi-line box (a button) it calls it too.
void InstallEnterMovesFocus(QWidget* dialog, std::function<void()> onCtrlEnter = {});

// Enter (or the keypad's Enter) on a focused push button of the dialog
// presses it, whatever button is the dialog's default.
void InstallEnterPressesButton(QWidget* dialog);
