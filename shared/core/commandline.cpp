/*
 * Prepares and processes the command line shared by both programs, choosing an offscreen display
 * for text-only requests before the application exists.
 */
#include "core/commandline.h"

#include <QCoreApplication>
#include <cstring>

void PrepareTextOnlyCommandLine(int argc, char** argv)
{
    // A platform the user already chose is kept, even for --help.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0) {
                // The first match is enough; later arguments are not examined.
                qputenv("QT_QPA_PLATFORM", "offscreen");
                return;
            }
        }
    }
}

void ProcessCommandLine(QCommandLineParser& parser, const QString& version, const QString& description)
{
    QCoreApplication::setApplicationVersion(version);
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(*QCoreApplication::instance());
}
