#include "masterdatawindows.h"

// Entry points of the master-data windows; their windows are not built yet,
// so for now each one does nothing.

int ShowTicketTypes(QWidget*, int, bool)
{
    return -1;
}

int ShowProducts(QWidget*, int, bool, bool)
{
    return -1;
}

void ImportGuestList(QWidget*) {}

void ShowDeletedCards(QWidget*) {}

void ShowGuestNotes(QWidget*, int) {}
