#include "guesteditor.h"

// The guest editor fills this in.
int EditGuest(QWidget*, int)
{
    return -1;
}
