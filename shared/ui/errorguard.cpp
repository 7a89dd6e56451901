/*
 * Supplies the unknown-error text, and an application object whose notify wraps every event
 * delivery in Guarded so handler exceptions become error boxes.
 */
#include "ui/errorguard.h"

#include "ui/deskstyle.h"

QString UnknownErrorText()
{
    return QStringLiteral("Ismeretlen hiba történt.");
}

OvixApplication::OvixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setStyle(new DeskStyle);
}

bool OvixApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    Guarded(nullptr, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
