/*
 * Keeps the process's folders and the desktop work area in one function-local static, which
 * InitProgramPaths fills at start and the getters read afterwards.
 */
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
struct ProcessPaths
{
    QString programDir;
    QString dataDir;
    QString filesDir;
    bool workAreaSet = false;
    QRect workArea;
};

ProcessPaths& State()
{
    static ProcessPaths s;
    return s;
}

QString DefaultDataDir()
{
    const QString overridden = qEnvironmentVariable("OVIX_DATA_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Ovix");
}
} // namespace

void InitProgramPaths(const QString& programDir)
{
    // Kept in its own letter case: Linux file names are case-sensitive.
    ProcessPaths& s = State();
    s.programDir = QDir::cleanPath(programDir);
    s.dataDir = QFile::exists(s.programDir + QStringLiteral("/Ovix.ini")) ? s.programDir : DefaultDataDir();
    const QString installed = QDir::cleanPath(s.programDir + QStringLiteral("/" OVIX_FILES_FROM_BIN));
    // The share folder is taken only when it exists as a folder; otherwise the shipped files are
    // looked for in the program folder itself.
    s.filesDir = QFileInfo(installed).isDir() ? installed : s.programDir;
}

QString ProgramDir()
{
    return State().programDir;
}

QString DataDir()
{
    // Filled on first use when InitProgramPaths has not run, so IniPath still gives a path; a
    // folder set earlier by SetDataDirForTests is kept.
    if (State().dataDir.isEmpty())
        State().dataDir = DefaultDataDir();
    return State().dataDir;
}

QString ProgramFilesDir()
{
    return State().filesDir;
}

QString IniPath()
{
    return DataDir() + QStringLiteral("/Ovix.ini");
}

void SetDataDirForTests(const QString& dataDir)
{
    State().dataDir = QDir::cleanPath(dataDir);
}

QRect WorkArea()
{
    ProcessPaths& s = State();
    // The flag tells an area never set from one set to an empty rectangle.
    if (!s.workAreaSet) {
        s.workArea = QRect(0, 0, 1280, 1024);
        s.workAreaSet = true;
    }
    return s.workArea;
}

void SetWorkArea(const QRect& area)
{
    State().workArea = area;
    State().workAreaSet = true;
}
