#pragma once

class QWidget;

// What a command whose window is still to come says when chosen.
void NotYetAvailable(QWidget* owner);
