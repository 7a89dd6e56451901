/*
 * Starts the reception program. It prepares the command line, sets up the application in Hungarian
 * and parses the options, then sets the paths, the screen work area and the title before building
 * the main window. With --check-start it runs unattended, exits with 1 if startup stopped, and
 * otherwise closes itself after the window's first showing so that exec returns 0.
 */
#include "common/programinfo.h"
#include "core/commandline.h"
#include "core/paths.h"
#include "desk/mainwindow.h"
#include "startup/startupwindows.h"
#include "ui/errorguard.h"
#include "ui/language.h"

#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    PrepareTextOnlyCommandLine(argc, argv);
    OvixApplication app(argc, argv);
    UseHungarian();
    QGuiApplication::setDesktopFileName(QStringLiteral("example.vemora.Ovix"));
    QCommandLineParser parser;
    const QCommandLineOption checkStart(
        QStringLiteral("check-start"),
        QStringLiteral(
            "Felügyelet nélkül elindul a főablak megjelenéséig, majd kilép: 0 a kilépési kód, "
            "ha a főablak megjelent, 1, ha az indítás megállt; az üzenetek a hibakimenetre kerülnek."));
    parser.addOption(checkStart);
    ProcessCommandLine(parser, ProgramVersion(),
                       QStringLiteral("Ovix.Net beléptető rendszer, a recepció programja."));
    if (parser.isSet(checkStart))
        AnswerUnattended();
    InitProgramPaths(QCoreApplication::applicationDirPath());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetWorkArea(screen->availableGeometry());
    SetApplicationTitle(QStringLiteral("Ovix.net"));
    TurnWheelIntoArrows(app);

    MainWindow window;
    // Under --check-start a termination request also counts as a stopped start. Without it, the
    // same request is a quiet exit with 0.
    if (parser.isSet(checkStart) && (window.terminateRequested() || window.startAborted()))
        return 1;
    if (window.terminateRequested())
        return 0;
    window.show();
    if (parser.isSet(checkStart)) {
        // Ends the way the operator's "Bezár" does, once the shown window has run its first showing.
        QTimer::singleShot(0, &window, [&window] {
            window.close();
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
