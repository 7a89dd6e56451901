#include "enterfocus.h"

#include "focuscolor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

class EnterMovesFocusFilter : public QObject
{
public:
    EnterMovesFocusFilter(QObject* parent, std::function<void()> onCtrlEnter)
        : QObject(parent), m_onCtrlEnter(std::move(onCtrlEnter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        if (ctrl && !m_onCtrlEnter)
            return QObject::eventFilter(watched, event);
        // A Tab sent to the box walks the dialog's own tab order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        if (ctrl)
            m_onCtrlEnter();
        return true;
    }

private:
    std::function<void()> m_onCtrlEnter;
};

} // namespace

void InstallEnterMovesFocus(QWidget* dialog, std::function<void()> onCtrlEnter)
{
    auto* filter = new EnterMovesFocusFilter(dialog, std::move(onCtrlEnter));
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // Enter in a multi-line box starts a new line.
        const bool multiLine = qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child);
        if ((FocusColorFilter::isDataBox(child) && !FocusColorFilter::isDataBox(child->parent()) &&
             !multiLine) ||
            qobject_cast<QCheckBox*>(child))
            child->installEventFilter(filter);
    }
}
