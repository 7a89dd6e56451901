#pragma once

#include "core/connection.h"
#include "core/editrow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// One guest as the guest editor "Vendég adatai" shows it.
struct GuestRecord
{
    int key = -1; // ugyfel; -1 while new
    QString name; // ugyfel_nev
    QString card; // kartya
    QString phone;
    QString email;
    QString postalCode;
    QString town;
    QString address;
    QString discount; // kedvezmeny with a decimal comma, as shown or typed
    QString contact;  // kapcsolat
    QString note;     // megjegyzes
    QString user;     // felhasznalo, written with a new guest
    RowRead read;     // the stored row as loaded, what a save compares with
};

// The editor's text boxes, named after their columns.
const QList<TextField<GuestRecord>>& GuestTexts();

// The stored guest (OvixError when there is none), or a new one (key -1).
GuestRecord LoadGuest(int guestKey, QSqlDatabase db = MainConnection());
// Writes a new guest, or what was changed of a stored one since it was
// loaded, and returns the key. Refused (OvixError), with nothing written: a
// card another guest holds, a discount that is no number, text the database
// cannot store. A discount left as it was shown keeps its stored value (the
// box shows it to six digits); an empty card is stored as ''.
int SaveGuest(const GuestRecord& value, QSqlDatabase db = MainConnection());
