#include "core/paths.h"
#include "ui/errorguard.h"
#include "ui/language.h"
#include "updmainwindow.h"

#include <QScreen>

int main(int argc, char* argv[])
{
    OvixApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovix_Upd"));
    InitProgramPaths(QCoreApplication::applicationDirPath());
    UseHungarian();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetWorkArea(screen->availableGeometry());
    UpdMainWindow window;
    window.show();
    return app.exec();
}
