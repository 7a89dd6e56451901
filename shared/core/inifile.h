#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Key-by-key access to an INI file in Windows-1250, as the Windows profile
// functions do it: every call reads the file, changes one key and writes it
// back, keeping every other line as it was. Section and key names compare
// without regard to ASCII letter case. The file (and its folder) is created
// on the first write, readable by its owner only, since it holds passwords.
// A file that exists but cannot be read, a failed write, and a text the
// Windows-1250 file cannot hold throw OvixError.
class IniFile
{
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    QString path() const { return m_path; }

    bool hasKey(const QString& section, const QString& key) const;
    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    // The stored bytes as they are (scrambled values are byte strings).
    QByteArray readBytes(const QString& section, const QString& key, const QByteArray& defaultValue) const;
    // A whole number; the default when absent or not a number.
    int readInt(const QString& section, const QString& key, int defaultValue) const;
    // "1"/"0" when written; any whole number other than 0 reads as yes.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void write(const QString& section, const QString& key, const QString& value) const;
    void writeBytes(const QString& section, const QString& key, const QByteArray& value) const;
    void writeInt(const QString& section, const QString& key, int value) const;
    void writeBool(const QString& section, const QString& key, bool value) const;
    // Removes the given keys of one section in a single rewrite.
    void removeKeys(const QString& section, const QStringList& keys) const;
    // Removes keys of one section and writes others in a single rewrite, so
    // a failed write leaves the file as it was.
    void replaceKeys(const QString& section, const QStringList& removed,
                     const QList<QPair<QString, QByteArray>>& written) const;

private:
    QString m_path;
};

// The configuration file of both programs at IniPath().
IniFile Ini();
