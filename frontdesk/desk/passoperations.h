#pragma once

class QProgressBar;
class QWidget;

// The pass operations of the guest page. Each returns true when it changed
// something, so the caller refreshes its lists.
bool BuyProductForGuest(QWidget* owner, int guestKey);            // "Termék vesz"
bool GivePassToEveryone(QWidget* owner, QProgressBar* progress);  // "Mindenkinek egy bérlet"
bool DeletePassesOfEveryone(QWidget* owner);                      // "Jegyek törlése mindenkitől"
bool ChangePassExpiry(QWidget* owner, int guestKey, int passKey); // "Lejárat módosítás"
bool DeletePass(QWidget* owner, int guestKey, int passKey);       // "Bérlet törlés"
bool GenerateCards(QWidget* owner);                               // "Generál"
