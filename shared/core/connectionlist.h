#pragma once

#include "core/connection.h"
#include "core/tlssettings.h"

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;

// One connection entry of the configuration file: six ";"-separated fields
// (database, host, port, user, password, display name), stored scrambled
// under "Adatbazis"/"ConStr<n>". Its TLS settings live beside it under
// "ConStr<n>TLS" (TlsRecord), which older programs neither read nor remove;
// the record names the entry's database, host, port and user by a hash, so
// it still finds its entry after an older program renumbered the list.
struct ConnectionEntry
{
    QString database;
    QString host;
    QString port;
    QString user;
    QString password;
    QString displayName;
    TlsSettings tls;

    // The six fields; TLS off.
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
// The entries' TLS settings are parallel to them.
struct StartupChoices
{
    QStringList labels;
    QStringList entries;
    QList<TlsSettings> tls;
};
StartupChoices ReadStartupChoices(const IniFile& ini);

// Every non-empty entry of keys 1..100 in key order, with its TLS settings
// (the list editor).
QList<ConnectionEntry> ReadConnectionList(const IniFile& ini);

// The smallest n in 1..100 without a ConStr<n> key; 0 when all 100 exist.
int FreeConnectionNumber(const IniFile& ini);
// Stores a new entry (and its TLS settings when on) under
// FreeConnectionNumber; returns the number used.
int StoreNewConnection(const IniFile& ini, const QString& conStr, const TlsSettings& tls = {});

// Replaces the whole list: keys 1..100 and their TLS keys removed, then the
// entries written as ConStr1, ConStr2, ... in the given order, each with its
// TLS key when `tls` (parallel to the entries) has it on.
void WriteConnectionList(const IniFile& ini, const QStringList& conStrs, const QList<TlsSettings>& tls = {});

QString ReadConStr(const IniFile& ini, int n);
