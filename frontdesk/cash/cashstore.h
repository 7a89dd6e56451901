#pragma once

#include "core/connection.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The cash desk's and the cash types' statements.

// The cash entries in entry order; the WHERE line takes the period.
QStringList CashListSql();
// Both days included.
QString CashPeriodCondition(const QDate& first, const QDate& last);

// A manual entry before it is booked: the type, the day and what was typed.
struct CashItem
{
    QString type;
    QString typeName;
    QDate date;
    QString amount; // as typed: comma or point, empty for 0
    QString text;
    int key = -1; // kassza, once booked
};

// The typed amount as a number; empty is 0. Throws OvixError on anything
// else than a number with a decimal comma or point.
double CashAmount(const QString& typed);
// Books the entry for today, one booking unit (core/booking.h), the amount as
// typed (the type's multiplier gives its sign); returns the new entry's key.
int AddCashItem(const CashItem& item, const QString& user, QSqlDatabase db = MainConnection());

// The cash types ordered by name.
QStringList CashTypeListSql();
QString CashTypeName(const QString& code, QSqlDatabase db = MainConnection());

struct CashType
{
    QString code; // empty for a new type: the database gives it one
    QString name;
    QVariant multiplier; // null writes NULL
};

CashType ReadCashType(const QString& code, QSqlDatabase db = MainConnection());
// Inserts a new type or updates a stored one; returns its code. Throws
// SqlError with the database's refusal.
QString SaveCashType(const CashType& type, const QString& user, QSqlDatabase db = MainConnection());
// Deletes the type for good; a type the cash desk has entries of is refused,
// so that the till history keeps its type names, and so are the sale and
// reversal types ('E', 'V') the procedures book under.
void DeleteCashType(const QString& code, QSqlDatabase db = MainConnection());
