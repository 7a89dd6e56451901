/*
 * Reads and writes the list of database connections kept in the configuration file. Each entry is
 * a scrambled ";"-separated line under a numbered key, and its TLS settings sit in a separate key
 * beside it. TlsKeys reads every TLS key once per list read, and forEntry matches each record to
 * its entry by a hash of the server and account. The write paths go through IniFile::replaceKeys,
 * so removing stale keys and writing new ones is one rewrite.
 */
#include "core/connectionlist.h"

#include "core/codec.h"
#include "core/errors.h"
#include "core/inifile.h"
#include "core/scramble.h"
#include "core/textfields.h"

#include <QCryptographicHash>

namespace {
const QString kSection = QStringLiteral("Adatbazis");

QString KeyName(int n)
{
    return QStringLiteral("ConStr") + QString::number(n);
}

QString TlsKeyName(int n)
{
    return KeyName(n) + QStringLiteral("TLS");
}

// Names the entry's server and account without showing them, as the
// scrambled entry does not show them either.
QString TlsIdentity(const ConnectionEntry& e)
{
    // The password and display name are left out, so changing either keeps the TLS record matched.
    // The port goes through LenientStrToInt, so a raw port and its toListConStr digits hash alike.
    const QString key =
        QStringList{e.database, e.host, QString::number(LenientStrToInt(e.port)), e.user}.join(
            QLatin1Char('\n'));
    // The 16 hex characters are the first 8 bytes of the SHA-256 digest.
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// Every TLS key of the list, read once.
class TlsKeys
{
public:
    explicit TlsKeys(const IniFile& ini)
    {
        // Scans the same 1..100 range as the list itself; only non-empty values become records.
        for (int n = 1; n <= 100; ++n) {
            const QString record = ini.read(kSection, TlsKeyName(n), QString());
            if (!record.isEmpty())
                m_records.append({n, ParseTlsRecord(record)});
        }
    }

    // The record under the entry's own number, or, when an older program has
    // renumbered the list, the one naming the same server and account.
    TlsSettings forEntry(int n, const ConnectionEntry& entry) const
    {
        const QString identity = TlsIdentity(entry);
        for (const Record& r : m_records) {
            // An exact hit needs both the number and the identity, so a record left under a reused
            // number is passed over.
            if (r.n == n && r.fields.identity == identity)
                return r.fields.tls;
        }
        // Otherwise the first record in key order with the same identity wins.
        for (const Record& r : m_records) {
            if (r.fields.identity == identity)
                return r.fields.tls;
        }
        // Default-constructed settings when no record names this entry.
        return {};
    }

private:
    struct Record
    {
        int n;
        TlsRecordFields fields;
    };
    QList<Record> m_records;
};

QPair<QString, QByteArray> TlsKey(int n, const QString& conStr, const TlsSettings& tls)
{
    // The identity is taken from the connection string being stored, so it names the server and
    // account actually written under KeyName(n).
    return {TlsKeyName(n), ToCp1250(TlsRecord(TlsIdentity(ConnectionEntry::parse(conStr)), tls))};
}
} // namespace

ConnectionEntry ConnectionEntry::parse(const QString& conStr)
{
    const QString d = QStringLiteral(";");
    ConnectionEntry e;
    e.database = NthField(d, conStr, 1);
    e.host = NthField(d, conStr, 2);
    e.port = NthField(d, conStr, 3);
    e.user = NthField(d, conStr, 4);
    e.password = NthField(d, conStr, 5);
    e.displayName = NthField(d, conStr, 6);
    return e;
}

QString ConnectionEntry::toConStr() const
{
    return QStringList{database, host, port, user, password, displayName}.join(QLatin1Char(';'));
}

QString ConnectionEntry::toListConStr() const
{
    const QString portDigits = QString::number(LenientStrToInt(port));
    return QStringList{database, host, portDigits, user, password, displayName}.join(QLatin1Char(';')) +
           QLatin1Char(';');
}

ConnectionParams ConnectionEntry::params() const
{
    bool ok = false;
    // The port is trimmed, then must parse whole: " 3306 " gives 3306, while "33o6" or an empty
    // port throws.
    const int p = port.trimmed().toInt(&ok);
    if (!ok)
        throw OvixError(QStringLiteral("'%1' nem érvényes egész szám (port)").arg(port));
    // connectSeconds is not given here, so it keeps its default of 30.
    return ConnectionParams{database, host, p, user, password, tls};
}

QString ReadConStr(const IniFile& ini, int n)
{
    return FromCp1250(UnscrambleText(ini.readBytes(kSection, KeyName(n), QByteArray())));
}

StartupChoices ReadStartupChoices(const IniFile& ini)
{
    const TlsKeys tlsKeys(ini);
    StartupChoices c;
    // Only the first 25 keys are offered at start; key 3 with display name "Main" becomes the
    // label "3; Main".
    for (int n = 1; n <= 25; ++n) {
        const QString conStr = ReadConStr(ini, n);
        const ConnectionEntry entry = ConnectionEntry::parse(conStr);
        if (entry.displayName.isEmpty())
            continue;
        c.labels << QString::number(n) + QStringLiteral("; ") + entry.displayName;
        c.entries << conStr;
        // Labels, entries and TLS settings are appended together, so index i of each list refers
        // to the same key.
        c.tls << tlsKeys.forEntry(n, entry);
    }
    return c;
}

QList<ConnectionEntry> ReadConnectionList(const IniFile& ini)
{
    const TlsKeys tlsKeys(ini);
    QList<ConnectionEntry> list;
    for (int n = 1; n <= 100; ++n) {
        const QString conStr = ReadConStr(ini, n);
        if (conStr.isEmpty())
            continue;
        list << ConnectionEntry::parse(conStr);
        // parse leaves TLS off, so the settings are attached after the entry is in the list.
        list.last().tls = tlsKeys.forEntry(n, list.last());
    }
    return list;
}

int FreeConnectionNumber(const IniFile& ini)
{
    for (int n = 1; n <= 100; ++n) {
        // Checks that the key exists, not its value, so a key holding an empty value still counts
        // as taken.
        if (!ini.hasKey(kSection, KeyName(n)))
            return n;
    }
    return 0;
}

int StoreNewConnection(const IniFile& ini, const QString& conStr, const TlsSettings& tls)
{
    const int n = FreeConnectionNumber(ini);
    QList<QPair<QString, QByteArray>> written{{KeyName(n), ScrambleText(ToCp1250(conStr))}};
    if (tls.enabled())
        written.append(TlsKey(n, conStr, tls));
    // An older program removing an entry leaves its TLS key behind; the new
    // entry must not inherit it.
    ini.replaceKeys(kSection, {TlsKeyName(n)}, written);
    return n;
}

void WriteConnectionList(const IniFile& ini, const QStringList& conStrs, const QList<TlsSettings>& tls)
{
    QStringList keys;
    // All 200 possible keys are dropped, so entries beyond the new list's length disappear.
    for (int n = 1; n <= 100; ++n)
        keys << KeyName(n) << TlsKeyName(n);
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < conStrs.size(); ++i) {
        entries.append({KeyName(i + 1), ScrambleText(ToCp1250(conStrs[i]))});
        // value(i) gives default settings when `tls` is shorter than conStrs, so a missing element
        // means no TLS key; tls[i] is reached only when that element exists.
        if (tls.value(i).enabled())
            entries.append(TlsKey(i + 1, conStrs[i], tls[i]));
    }
    // One rewrite: a failing disk cannot leave the list half written.
    ini.replaceKeys(kSection, keys, entries);
}
