#pragma once

#include "report/reportlayout.h"

// The printed notes of a guest "Megjegyzések" on the 73 mm roll, the venue
// beside the title: the guest's name, phone and address, then each note
// with its day, short description and wrapped text.
ReportLayout GuestNotesLayout(const QString& venue);
