/*
 * Starts the maintenance tool: it sets up the application with Hungarian texts, handles the
 * command line, fixes the program paths from the executable's folder and the work area from the
 * primary screen, then shows the main window and runs the event loop until it closes.
 */
#include "core/commandline.h"
#include "core/paths.h"
#include "ui/errorguard.h"
#include "ui/language.h"
#include "updconnection.h"
#include "updmainwindow.h"

#include <QScreen>

int main(int argc, char* argv[])
{
    PrepareTextOnlyCommandLine(argc, argv);
    OvixApplication app(argc, argv);
    UseHungarian();
    QApplication::setApplicationName(QStringLiteral("Ovix_Upd"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.vemora.OvixUpd"));
    QCommandLineParser parser;
    ProcessCommandLine(parser, ReleaseVersion(),
                       QStringLiteral("Ovix.Net adatbázis karbantartás: új adatbázis, verzióváltás, "
                                      "javító scriptek és SQL mentés."));
    InitProgramPaths(QCoreApplication::applicationDirPath());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetWorkArea(screen->availableGeometry());
    UpdMainWindow window;
    window.show();
    return app.exec();
}
