/*
 * Reads and edits an INI file stored as Windows-1250 lines. Each IniFile call loads the whole file
 * into Lines and locates the section and key with FindSection and FindKey. A write changes the
 * lines and saves the whole file again through QSaveFile; nothing is cached between calls. Names
 * match case-insensitively, and the lines a call does not change stay as they were.
 */
#include "core/inifile.h"

#include "core/codec.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/storabletext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
struct Lines
{
    QList<QByteArray> lines; // without line ends
};

Lines Load(const QString& path)
{
    Lines l;
    QFile f(path);
    if (!f.exists())
        return l;
    // A file that is there but cannot be read must not pass for an empty
    // one: the next write would replace it and lose every connection.
    if (!f.open(QIODevice::ReadOnly))
        throw OvixError(QStringLiteral("A beállítási fájl nem olvasható: %1\n%2").arg(path, f.errorString()));
    const QByteArray all = f.readAll();
    // Example: "a=1\r\nb=2\r\n" splits into "a=1\r", "b=2\r" and "". Each \r is chopped, and the
    // last empty piece, left by the final line end, is dropped below.
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        l.lines << line;
    }
    if (!l.lines.isEmpty() && l.lines.last().isEmpty())
        l.lines.removeLast();
    return l;
}

void Save(const QString& path, const Lines& l)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw OvixError(QStringLiteral("A beállítási fájl mappája nem hozható létre: ") +
                        info.absolutePath());
    // The file holds every connection's password: only its owner may read
    // it, and an existing file that is stricter than that stays so.
    QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The mode is owner read and write, narrowed by the existing file's permissions, so the file
    // never becomes more open than owner-only.
    if (info.exists())
        mode &= info.permissions();
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly) && f.setPermissions(mode);
    for (const QByteArray& line : l.lines) {
        if (!ok)
            break;
        // Every line, the last one too, ends in \r\n. The first failure stops the loop and nothing
        // is committed, so the old file stays.
        ok = f.write(line) >= 0 && f.write("\r\n", 2) == 2;
    }
    if (!ok || !f.commit())
        throw OvixError(QStringLiteral("A beállítási fájl nem írható: ") + path);
}

bool IsSectionHeader(const QByteArray& line, QByteArray* name = nullptr)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    // The name runs from after '[' to the first ']' and is trimmed: "[ Main ] x" gives "Main". A
    // line with no ']' is not a header.
    const int end = t.indexOf(']');
    if (end < 0)
        return false;
    if (name)
        *name = t.mid(1, end - 1).trimmed();
    return true;
}

bool SameName(const QByteArray& a, const QString& b)
{
    return a.compare(ToCp1250(b), Qt::CaseInsensitive) == 0;
}

// Index range [begin, end) of the section's lines after its header; begin -1
// when the section is absent.
void FindSection(const Lines& l, const QString& section, int& begin, int& end)
{
    begin = -1;
    end = -1;
    // Only the first section with the name is found, and its range ends at the next header of any
    // name. Example: lines [A], x=1, [B], y=2 searched for "B" give begin 3 and end 4.
    for (int i = 0; i < l.lines.size(); ++i) {
        QByteArray name;
        if (!IsSectionHeader(l.lines[i], &name))
            continue;
        if (begin >= 0) {
            end = i;
            return;
        }
        if (SameName(name, section))
            begin = i + 1;
    }
    if (begin >= 0)
        end = l.lines.size();
}

int FindKey(const Lines& l, int begin, int end, const QString& key, QByteArray* value = nullptr)
{
    // A begin of -1 stops the loop at once, so an absent section finds no key. Lines without '='
    // and lines starting with ';' are skipped, and the first matching key wins.
    for (int i = begin; i >= 0 && i < end; ++i) {
        const QByteArray& line = l.lines[i];
        const int eq = line.indexOf('=');
        if (eq < 0 || line.trimmed().startsWith(';'))
            continue;
        if (SameName(line.left(eq).trimmed(), key)) {
            if (value)
                *value = line.mid(eq + 1).trimmed();
            return i;
        }
    }
    return -1;
}

void SetKey(Lines& l, const QString& section, const QString& key, const QByteArray& value)
{
    int begin = 0, end = 0;
    FindSection(l, section, begin, end);
    const QByteArray line = ToCp1250(key) + '=' + value;
    if (begin < 0) {
        // An absent section is appended at the end, after one blank line unless the file already
        // ends in one.
        if (!l.lines.isEmpty() && !l.lines.last().trimmed().isEmpty())
            l.lines << QByteArray();
        l.lines << '[' + ToCp1250(section) + ']' << line;
        return;
    }
    const int at = FindKey(l, begin, end, key);
    if (at >= 0) {
        l.lines[at] = line;
        return;
    }
    int insert = end;
    // A new key goes before the section's trailing blank lines, so the blank line that separates
    // it from the next header stays in place.
    while (insert > begin && l.lines[insert - 1].trimmed().isEmpty())
        --insert;
    l.lines.insert(insert, line);
}

bool RemoveKeys(Lines& l, const QString& section, const QStringList& keys)
{
    int begin = 0, end = 0;
    FindSection(l, section, begin, end);
    bool changed = false;
    // Walking backwards lets removeAt() take lines out without shifting the ones still to be
    // visited. An absent section gives begin -1, so the loop does not run.
    for (int i = end - 1; begin >= 0 && i >= begin; --i) {
        const int eq = l.lines[i].indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = l.lines[i].left(eq).trimmed();
        for (const QString& k : keys) {
            if (SameName(name, k)) {
                l.lines.removeAt(i);
                changed = true;
                break;
            }
        }
    }
    return changed;
}
} // namespace

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    // Every read loads the file again, so a value written since the last call, by any writer, is
    // seen.
    const Lines l = Load(m_path);
    int begin = 0, end = 0;
    FindSection(l, section, begin, end);
    return FindKey(l, begin, end, key) >= 0;
}

QByteArray IniFile::readBytes(const QString& section, const QString& key,
                              const QByteArray& defaultValue) const
{
    const Lines l = Load(m_path);
    int begin = 0, end = 0;
    FindSection(l, section, begin, end);
    QByteArray value;
    return FindKey(l, begin, end, key, &value) >= 0 ? value : defaultValue;
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Lines l = Load(m_path);
    int begin = 0, end = 0;
    FindSection(l, section, begin, end);
    QByteArray value;
    return FindKey(l, begin, end, key, &value) >= 0 ? FromCp1250(value) : defaultValue;
}

int IniFile::readInt(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // An absent key, an empty value or a non-number fails toInt() and gives the default. readBool
    // takes any nonzero number as true.
    const int v = readBytes(section, key, QByteArray()).toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeBytes(const QString& section, const QString& key, const QByteArray& value) const
{
    Lines l = Load(m_path);
    SetKey(l, section, key, value);
    Save(m_path, l);
}

void IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    // The check runs before the file is loaded, so a refused value leaves the file as it was.
    const QString character = FirstCharOutsideCp1250(value);
    if (!character.isEmpty())
        throw OvixError(QStringLiteral("A(z) „%1” beállítás a(z) %2 karaktert tartalmazza, amelyet a "
                                       "beállítási fájl (Windows-1250) nem tud tárolni.")
                            .arg(key, DescribeChar(character)));
    writeBytes(section, key, ToCp1250(value));
}

void IniFile::writeInt(const QString& section, const QString& key, int value) const
{
    writeBytes(section, key, QByteArray::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) const
{
    writeBytes(section, key, value ? "1" : "0");
}

void IniFile::removeKeys(const QString& section, const QStringList& keys) const
{
    replaceKeys(section, keys, {});
}

void IniFile::replaceKeys(const QString& section, const QStringList& removed,
                          const QList<QPair<QString, QByteArray>>& written) const
{
    Lines l = Load(m_path);
    // Removing and writing share one load and one save. When no key was removed and nothing is
    // written, the file is not saved, so removing keys from an absent file does not create it.
    const bool changed = RemoveKeys(l, section, removed);
    for (const auto& [key, value] : written)
        SetKey(l, section, key, value);
    if (changed || !written.isEmpty())
        Save(m_path, l);
}

IniFile Ini()
{
    return IniFile(IniPath());
}
