#pragma once

class QProgressBar;
class QWidget;

// The pass operations of the guest page. Each returns true when it changed
// something, so the caller refreshes its lists; a database error stops the
// command at its statement and reaches the caller (what ran before stays).
bool BuyProductForGuest(QWidget* owner, int guestKey);           // "Termék vesz"
bool GivePassToEveryone(QWidget* owner, QProgressBar* progress); // "Mindenkinek egy bérlet"
bool DeletePassesOfEveryone(QWidget* owner);                     // "Jegyek törlése mindenkitől"
bool ChangePassExpiry(QWidget* owner, int passKey);              // "Lejárat módosítás"
bool DeletePass(QWidget* owner, int passKey);                    // "Bérlet törlés"
bool GenerateCards(QWidget* owner);                              // "Generál"
