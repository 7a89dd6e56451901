#pragma once

#include <QCommandLineParser>
#include <QString>

// Before the application object: a command line that asks only for text
// (--help, --help-all, --version) gets the offscreen platform unless one is
// chosen, so it is answered without a display, where Qt would abort.
void PrepareTextOnlyCommandLine(int argc, char** argv);

// The command line of both programs: Qt's own options, the program's options
// already added to `parser`, and --help and --version, which print their text
// and end the program. An unknown option ends it with a message and status 1.
void ProcessCommandLine(QCommandLineParser& parser, const QString& version, const QString& description);
