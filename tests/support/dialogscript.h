#pragma once

#include "core/dataset.h"
#include "ui/execdialog.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>
#include <functional>

// A named child of a window; a missing one ends the test run loudly.
template <class W> W* Child(QWidget* window, const QString& name)
{
    W* w = window->findChild<W*>(name);
    if (!w)
        qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
    return w;
}

template <class W> W* Child(QWidget* window, const char* name)
{
    return Child<W>(window, QString::fromUtf8(name));
}

// One field of every row of a data set, in list order.
inline QStringList Column(const DataSet& list, const QString& field)
{
    QStringList values;
    for (int row = 0; row < list.recordCount(); ++row)
        values << list.value(row, field).toString();
    return values;
}

// The same of a list window shown as a dialog.
inline QStringList Column(QDialog* d, const QString& field)
{
    return Column(qobject_cast<ListWindow*>(d)->data(), field);
}

// Types text character by character, accented letters included (keyClicks
// refuses those).
inline void TypeInto(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, ch, Qt::NoModifier);
}

// Shows a window for real and makes it active, so focus moves and key
// strokes work.
inline bool ShowActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

inline void Type(QWidget* window, const char* box, const QString& text)
{
    Child<QLineEdit>(window, box)->setText(text);
}

inline void Click(QWidget* window, const char* button)
{
    Child<QAbstractButton>(window, button)->click();
}

// Saves what the window looks like under /tmp/ovix_<name>.png, for a look at
// its layout; a window without a size of its own takes the size it would be
// shown with.
inline void Snapshot(QWidget* window, const QString& name)
{
    if (window->testAttribute(Qt::WA_Resized))
        window->resize(window->sizeHint().expandedTo(window->size()));
    else
        window->adjustSize();
    window->grab().save(QStringLiteral("/tmp/ovix_%1.png").arg(name));
}

// Answers every modal dialog by its object name and records the ones shown.
// once() queues an answer for the next showing only; queued answers are used
// first, in order. on() answers every later showing. A dialog with no answer,
// or one that the answer leaves open, is cancelled.
class DialogScript
{
public:
    using Handler = std::function<void(QDialog*)>;

    DialogScript()
        : m_override(ExecDialogSeam(), [this](QDialog* d) {
              const QString name = d->objectName();
              m_shown << name;
              d->setResult(QDialog::Rejected);
              QList<Handler>& queue = m_queued[name];
              const Handler h = queue.isEmpty() ? m_handlers.value(name) : queue.takeFirst();
              if (h)
                  h(d);
              return d->result();
          })
    {
    }
    void on(const QString& name, Handler h) { m_handlers.insert(name, std::move(h)); }
    void once(const QString& name, Handler h) { m_queued[name].append(std::move(h)); }
    const QStringList& shown() const { return m_shown; }

private:
    QHash<QString, Handler> m_handlers;
    QHash<QString, QList<Handler>> m_queued;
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
