/*
 * An application-wide event filter that swaps wheel events on widgets for an Up or Down press and
 * release sent to the focused widget.
 */
#include "startup/wheelfilter.h"

#include "startup/startupwindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

bool WheelToArrowFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Events that are not wheel events, and wheel events on objects that are not widgets, pass on
    // untouched.
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    QWidget* target = QApplication::focusWidget();
    // With no focused widget, the widget under the wheel gets the keys.
    if (!target)
        target = static_cast<QWidget*>(watched);
    // Only the sign counts. A zero delta, such as a purely horizontal turn, becomes Down, and a
    // large delta still gives only one press.
    const int key = delta > 0 ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    // Eaten here: the parents would otherwise see the same turn again.
    return true;
}

void TurnWheelIntoArrows(QCoreApplication& app)
{
    app.installEventFilter(new WheelToArrowFilter(&app));
}
