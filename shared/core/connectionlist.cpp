#include "core/connectionlist.h"

#include "core/codec.h"
#include "core/errors.h"
#include "core/inifile.h"
#include "core/scramble.h"
#include "core/textfields.h"

namespace {
const QString kSection = QStringLiteral("Adatbazis");

QString KeyName(int n)
{
    return QStringLiteral("ConStr") + QString::number(n);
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
    const int p = port.trimmed().toInt(&ok);
    if (!ok)
        throw OvixError(QStringLiteral("'%1' nem érvényes egész szám (port)").arg(port));
    return ConnectionParams{database, host, p, user, password};
}

QString ReadConStr(const IniFile& ini, int n)
{
    return FromCp1250(UnscrambleText(ini.readBytes(kSection, KeyName(n), QByteArray())));
}

StartupChoices ReadStartupChoices(const IniFile& ini)
{
    StartupChoices c;
    for (int n = 1; n <= 25; ++n) {
        const QString entry = ReadConStr(ini, n);
        const QString name = ConnectionEntry::parse(entry).displayName;
        if (name.isEmpty())
            continue;
        c.labels << QString::number(n) + QStringLiteral("; ") + name;
        c.entries << entry;
    }
    return c;
}

QStringList ReadConnectionList(const IniFile& ini)
{
    QStringList list;
    for (int n = 1; n <= 100; ++n) {
        const QString entry = ReadConStr(ini, n);
        if (!entry.isEmpty())
            list << entry;
    }
    return list;
}

int FreeConnectionNumber(const IniFile& ini)
{
    for (int n = 1; n <= 100; ++n) {
        if (!ini.hasKey(kSection, KeyName(n)))
            return n;
    }
    return 0;
}

int StoreNewConnection(const IniFile& ini, const QString& conStr)
{
    const int n = FreeConnectionNumber(ini);
    ini.writeBytes(kSection, KeyName(n), ScrambleText(ToCp1250(conStr)));
    return n;
}

void WriteConnectionList(const IniFile& ini, const QStringList& conStrs)
{
    QStringList keys;
    for (int n = 1; n <= 100; ++n)
        keys << KeyName(n);
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < conStrs.size(); ++i)
        entries.append({KeyName(i + 1), ScrambleText(ToCp1250(conStrs[i]))});
    // One rewrite: a failing disk cannot leave the list half written.
    ini.replaceKeys(kSection, keys, entries);
}
