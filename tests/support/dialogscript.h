#pragma once

#include "execdialog.h"
#include "messageboxes.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QStringList>
#include <functional>

// A named child of a window; a missing one ends the test run loudly.
template <class W> W* Child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("%s has no %s", qPrintable(window->objectName()), name);
    return w;
}

inline void Type(QWidget* window, const char* box, const QString& text)
{
    Child<QLineEdit>(window, box)->setText(text);
}

// Answers every modal dialog by its object name and records the ones shown;
// an unscripted dialog is cancelled.
class DialogScript
{
public:
    using Handler = std::function<void(QDialog*)>;

    DialogScript()
        : m_override(ExecDialogSeam(), [this](QDialog* d) {
              m_shown << d->objectName();
              const Handler h = m_handlers.value(d->objectName());
              if (h)
                  h(d);
              else
                  d->reject();
              return d->result();
          })
    {
    }
    void on(const QString& name, Handler h) { m_handlers.insert(name, std::move(h)); }
    const QStringList& shown() const { return m_shown; }

private:
    QHash<QString, Handler> m_handlers;
    QStringList m_shown;
    SeamOverride<int(QDialog*)> m_override;
};

// The texts of every message box shown, in order.
inline QStringList Texts(const ScriptedMessageBoxes& boxes)
{
    QStringList texts;
    for (const MessageBoxRecord& r : boxes.recorded())
        texts << r.text;
    return texts;
}
