#pragma once

class QWidget;

// The modal about box "Névjegy".
void ShowAboutBox(QWidget* owner, int fontSize);
