#pragma once

#include <QRect>
#include <QString>

// Process-wide values, computed once before any window exists.
// DataDir is ProgramDir when an "Ovix.ini" lies there; otherwise OVIX_DATA_DIR
// when set (tests, demo), else the "Ovix" folder of the common configuration
// folder (not created here).
void InitProgramPaths(const QString& programDir);
QString ProgramDir();
QString DataDir();
QString IniPath();
// The folder of the files shipped with the programs ("SQL", "Help"): the
// installed share folder ("../share/ovix" from the program's folder, as
// "cmake --install" and the packages lay it out) when it exists, otherwise
// ProgramDir, as in the build folder.
QString ProgramFilesDir();

// Overrides for tests.
void SetDataDirForTests(const QString& dataDir);

// The desktop work area (screen minus panels); each program sets it from its
// screen at start, 1280 x 1024 until then.
QRect WorkArea();
void SetWorkArea(const QRect& area);
