#pragma once

#include "report/reportlayout.h"

#include <QImage>

// The sheets of pre-cut cards "Kártya nyomtatás": A4 landscape, three rows
// of three cards. A null picture leaves its area empty.

enum class CardSide { Front, Back };

// The front: the picture, the EAN-8 bar code of `kartya`, the number in text
// and the cutting guides along the left and bottom edges. The back: a taller
// picture only.
ReportLayout CardSheetLayout(CardSide side, const QImage& picture);
// The side's picture, "Elolap.bmp" or "Hatlap.bmp" from the program's folder
// or else the data folder; null when the file is missing or unreadable.
QImage CardSidePicture(CardSide side);
// One picture filling each card.
ReportLayout PassPictureSheetLayout(const QImage& picture);
