#pragma once

#include "execdialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>

// A named child of a window; a missing one stops the test run loudly.
template <class W> W* Named(QWidget* window, const QString& name)
{
    W* w = window->findChild<W*>(name);
    if (!w)
        qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
    return w;
}

// Answers modal dialogs by object name, in the order they are shown; a
// dialog with no answer left is cancelled. Each answer fills the dialog and
// closes it (or leaves it open, which counts as cancelled).
class DialogAnswers
{
public:
    using Answer = std::function<void(QDialog*)>;

    DialogAnswers()
        : m_override(ExecDialogSeam(), [this](QDialog* d) {
              m_shown << d->objectName();
              QList<Answer>& queue = m_answers[d->objectName()];
              d->setResult(QDialog::Rejected);
              if (!queue.isEmpty())
                  queue.takeFirst()(d);
              return d->result();
          })
    {
    }

    void on(const QString& name, Answer answer) { m_answers[name].append(std::move(answer)); }
    const QStringList& shown() const { return m_shown; }

private:
    QHash<QString, QList<Answer>> m_answers;
    QStringList m_shown;
    SeamOverride<int(QDialog*)> m_override;
};

inline void Click(QWidget* window, const QString& button)
{
    Named<QAbstractButton>(window, button)->click();
}

// Saves what the window looks like, for a look at its layout.
inline void Snapshot(QWidget* window, const QString& name)
{
    window->resize(window->sizeHint().expandedTo(window->size()));
    window->grab().save(QStringLiteral("/tmp/ovix_%1.png").arg(name));
}
