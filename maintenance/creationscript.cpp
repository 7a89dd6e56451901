/*
 * Builds the SQL script that creates a new database. It starts with a header and CREATE DATABASE
 * and USE lines for the checked name. Then come the shipped tables and procedures scripts from the
 * program's SQL folder, with comments stripped, and a closing INSERT of the release version. Each
 * failure sets error and returns the script built so far; complete is set only when every part was
 * added.
 */
#include "creationscript.h"

#include "core/errors.h"
#include "core/sqltext.h"
#include "sqlcomments.h"
#include "updconnection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The name goes unquoted into CREATE DATABASE and USE lines, and the runner
// takes a USE line's name up to the first blank: only plain names fit.
bool IsPlainName(const QString& name)
{
    // The anchors make the match cover the whole name. For example, "ovix_2" passes, while
    // "ovix-2", "my db" or accented letters fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_$]+$"));
    return plain.match(name).hasMatch();
}
} // namespace

QStringList ReadShippedScript(const QString& path)
{
    return StripSqlComments(ReadScriptFile(path));
}

CreationScript BuildCreationScript(const QString& databaseName, const QString& programDir)
{
    CreationScript script;
    // An empty name fails first, with its own message.
    if (databaseName.isEmpty()) {
        script.error = QStringLiteral("Adja meg az adatbázis nevét");
        return script;
    }
    if (!IsPlainName(databaseName)) {
        script.error = QStringLiteral(
            "Az adatbázis neve csak az angol ábécé betűit, számjegyeket, '_' és '$' jelet tartalmazhat.");
        return script;
    }
    const QString sqlDir = QDir(programDir).filePath(QStringLiteral("SQL"));
    // Native separators make the error messages show the paths as the platform writes them.
    const QString tables = QDir::toNativeSeparators(QDir(sqlDir).filePath(QStringLiteral("Ovix.sql")));
    const QString procedures =
        QDir::toNativeSeparators(QDir(sqlDir).filePath(QStringLiteral("Ovix_proc.sql")));
    if (!QFileInfo::exists(tables)) {
        script.error = QStringLiteral("Adatbázis script nem található: ") + tables;
        return script;
    }
    // Set before the procedures check, so a script that lacks only the procedures still replaces
    // the editor, with complete left false.
    script.replacesEditor = true;
    script.lines = QStringList{QStringLiteral("/*"),
                               QStringLiteral("Ovix.Net beléptető rendszer - új adatbázis létrehozása"),
                               QStringLiteral("(c) Ovix fejlesztők, minden jog fenntartva"),
                               QStringLiteral("*/"),
                               QString(),
                               QStringLiteral("USE mysql;"),
                               QString(),
                               QStringLiteral("CREATE DATABASE ") + databaseName +
                                   QStringLiteral(" CHARACTER SET latin2 COLLATE latin2_hungarian_ci;"),
                               QString(),
                               QStringLiteral("USE ") + databaseName + QLatin1Char(';'),
                               QString()};
    // The tables come before the procedures and follow the USE line, so they are created in the
    // new database.
    script.lines += ReadShippedScript(tables);
    if (!QFileInfo::exists(procedures)) {
        script.error = QStringLiteral("Eljárások script nem található: ") + procedures;
        return script;
    }
    script.lines += ReadShippedScript(procedures);
    // The version is quoted as an SQL literal, so the new database starts at this release's
    // version.
    script.lines << QStringLiteral("INSERT INTO verzio (verzio) VALUES (") + QuoteSql(ReleaseVersion()) +
                        QStringLiteral(");");
    script.complete = true;
    return script;
}
