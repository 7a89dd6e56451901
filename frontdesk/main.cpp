#include "core/paths.h"
#include "desk/mainwindow.h"
#include "startup/programinfo.h"
#include "startup/wheelfilter.h"
#include "ui/errorguard.h"
#include "ui/language.h"

#include <QScreen>

int main(int argc, char* argv[])
{
    OvixApplication app(argc, argv);
    InitProgramPaths(QCoreApplication::applicationDirPath());
    UseHungarian();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetWorkArea(screen->availableGeometry());
    SetApplicationTitle(QStringLiteral("Ovix.net"));
    WheelToArrowFilter wheel;
    app.installEventFilter(&wheel);

    MainWindow window;
    if (window.terminateRequested())
        return 0;
    window.show();
    return app.exec();
}
