#pragma once

#include <QStringList>

class DataSet;

// The rows of the card prints.

// How many cards the picture-only print makes: 56 full sheets.
constexpr int kPassPictureCards = 504;

// The live guests (or the one guest of the key, -1 for all) in card order.
QStringList CardGuestsSql(int guestKey);
// The rows 1 to kPassPictureCards in the one field `a`.
QStringList PassPictureRowsSql();
// Opens the guests whose cards are printed; a query the database refuses
// leaves the list closed and the sheet empty.
void OpenCardGuests(DataSet& guests, int guestKey);
