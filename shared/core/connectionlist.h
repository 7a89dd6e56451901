#pragma once

#include "core/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;

// One connection entry of the configuration file: six ";"-separated fields
// (database, host, port, user, password, display name), stored scrambled
// under "Adatbazis"/"ConStr<n>".
struct ConnectionEntry
{
    QString database;
    QString host;
    QString port;
    QString user;
    QString password;
    QString displayName;

    static ConnectionEntry parse(const QString& conStr);
    // The first-run dialog's form (no trailing ";").
    QString toConStr() const;
    // The list editor's form: the port as digits (0 when empty) and a trailing ";".
    QString toListConStr() const;
    // Throws OvixError when the port is not a whole number.
    ConnectionParams params() const;
};

// The entries offered at start: keys 1..25 with a display name, labelled
// "n; name", in key order.
struct StartupChoices
{
    QStringList labels;
    QStringList entries;
};
StartupChoices ReadStartupChoices(const IniFile& ini);

// Every non-empty entry of keys 1..100 in key order (the list editor).
QStringList ReadConnectionList(const IniFile& ini);

// The smallest n in 1..100 without a ConStr<n> key; 0 when all 100 exist.
int FreeConnectionNumber(const IniFile& ini);
// Stores a new entry under FreeConnectionNumber; returns the number used.
int StoreNewConnection(const IniFile& ini, const QString& conStr);

// Replaces the whole list: keys 1..100 removed, then the entries written as
// ConStr1, ConStr2, ... in the given order.
void WriteConnectionList(const IniFile& ini, const QStringList& conStrs);

QString ReadConStr(const IniFile& ini, int n);
