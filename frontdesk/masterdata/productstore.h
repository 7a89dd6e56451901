#pragma once

#include "core/connection.h"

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
