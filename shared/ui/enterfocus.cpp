#include "ui/enterfocus.h"

#include "ui/focuscolor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace {

// The next control of the dialog's tab order. A Tab sent to the box would not
// do: date boxes take it to walk their own sections.
void FocusNext(QWidget* box)
{
    for (QWidget* next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(box->window()) &&
            !box->isAncestorOf(next) && next->focusProxy() == nullptr) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// On a data box or check box Enter moves the focus on, and Ctrl+Enter moves
// on and then calls the window's handler; on any other control (a button, a
// list) only Ctrl+Enter counts and calls the handler.
class EnterMovesFocusFilter : public QObject
{
public:
    EnterMovesFocusFilter(QObject* parent, std::function<void()> onCtrlEnter, bool movesFocus)
        : QObject(parent), m_onCtrlEnter(std::move(onCtrlEnter)), m_movesFocus(movesFocus)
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
        // A key a multi-line box left to its parents is not the parent's.
        if ((ctrl && !m_onCtrlEnter) || (!m_movesFocus && (!ctrl || watched != QApplication::focusWidget())))
            return QObject::eventFilter(watched, event);
        if (m_movesFocus)
            FocusNext(static_cast<QWidget*>(watched));
        if (ctrl)
            m_onCtrlEnter();
        return true;
    }

private:
    std::function<void()> m_onCtrlEnter;
    bool m_movesFocus;
};

class EnterPressesButtonFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void InstallEnterMovesFocus(QWidget* dialog, std::function<void()> onCtrlEnter)
{
    auto* filter = new EnterMovesFocusFilter(dialog, onCtrlEnter, true);
    auto* ctrlEnter = onCtrlEnter ? new EnterMovesFocusFilter(dialog, onCtrlEnter, false) : nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // Enter in a multi-line box starts a new line.
        const bool multiLine = qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child);
        const bool inDataBox = FocusColorFilter::isDataBox(child->parent());
        if ((FocusColorFilter::isDataBox(child) && !inDataBox && !multiLine) ||
            qobject_cast<QCheckBox*>(child))
            child->installEventFilter(filter);
        else if (ctrlEnter && !multiLine && !inDataBox && child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(ctrlEnter);
    }
}

void InstallEnterPressesButton(QWidget* dialog)
{
    auto* filter = new EnterPressesButtonFilter(dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}
