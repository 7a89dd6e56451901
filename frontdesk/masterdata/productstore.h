#pragma once

#include "core/connection.h"
#include "core/editrow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The products' and passes' statements.

// The products window's list: the live products ordered by name.
QStringList ProductMasterListSql();
// The list's WHERE condition: passes only or every product, narrowed to the
// rows whose name, ticket type or pass kind contains the text (any case).
QString ProductListCondition(bool passesOnly, const QString& text);
// Soft delete: the product leaves the lists; passes sold keep referring to it.
void MarkProductDeleted(int key, QSqlDatabase db = MainConnection());

struct PassKind
{
    int key;
    QString name;
};

// The pass kinds in key order.
QList<PassKind> PassKinds(QSqlDatabase db = MainConnection());

// One product or pass as its editor "Termék, bérlet szerkesztés" shows it.
struct ProductRecord
{
    int key = -1;           // termek; -1 while new
    QString name;           // termek_nev
    bool isPass = false;    // ezberlet
    int ticketType = -1;    // jegy
    QString ticketTypeName; // the ticket type's name, shown beside it
    int kind = -1;          // berlettip; -1 while none is chosen
    QString uses;           // db as typed
    QString price;          // ar in the money format, as shown or typed
    bool discount = false;  // vankedv
    bool singleUse = false; // egyszeri
    QString user;           // felhasznalo, written with a new product
    RowRead read;           // the stored row as loaded, what a save compares with
};

// The stored product (OvixError when it does not exist), or a new one (key
// -1): a plain product for ticket type -1, else a pass of that ticket type.
ProductRecord LoadProduct(int key, int ticketType, QSqlDatabase db = MainConnection());
// Writes a new product, or what was changed of a stored one since it was
// loaded, and returns its key. A pass needs a ticket type, a pass kind and,
// for a per-occasion pass, a count; numbers must be numbers, texts storable;
// a refusal (OvixError) writes nothing. A price left as it was shown keeps
// its stored value (the box shows it rounded to the money format).
int SaveProduct(const ProductRecord& value, QSqlDatabase db = MainConnection());
// The name of a ticket type, empty when there is none with that key.
QString TicketTypeName(int key, QSqlDatabase db = MainConnection());
