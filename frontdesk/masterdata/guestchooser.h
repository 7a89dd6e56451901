#pragma once

#include <QString>

class QWidget;

struct ChosenGuest
{
    int key = -1;    // -1 when cancelled
    QString caption; // "name (card)"
};

// The guest chooser "Ügyfél választása", opened on the start guest. It can
// also create, edit and (soft) delete guests. Its typing mode, filter or
// search, is kept in the configuration file.
ChosenGuest ChooseGuestWithCard(QWidget* owner, int startKey);
