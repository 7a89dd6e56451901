// Linked into every test that shows widgets.
#include "ui/execdialog.h"
#include "ui/messageboxes.h"

#include <QDialog>
#include <QTest>

namespace {

QString Describe(const MessageBoxRecord& box)
{
    const char* kind = box.kind == MessageBoxKind::Error      ? "error box"
                       : box.kind == MessageBoxKind::Question ? "question"
                                                              : "information box";
    return QStringLiteral("%1 \"%2\": \"%3\"").arg(QLatin1String(kind), box.caption, box.text);
}

// A failure of the test that is running; outside every test, the end of the
// run.
void Fail(const QString& message)
{
    const QByteArray text = message.toUtf8();
    if (!QTest::currentTestFunction())
        qFatal("%s", text.constData());
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

// No test may wait for a person, nor pass over a window it did not expect.
// A dialog or message box that came up with nothing scripted fails the test
// that raised it, naming it, and is cancelled or answered No at once so the
// run goes on. So does a box that a test's ScriptedMessageBoxes recorded but
// the test neither answered from its queue nor looked at afterwards.
[[maybe_unused]] const bool kNoUnscriptedModals = [] {
    ExecDialogSeam().replace([](QDialog* d) {
        Fail(QStringLiteral("Unscripted dialog %1 (\"%2\") came up. A test that expects it answers "
                            "it through a DialogScript (tests/support/dialogscript.h).")
                 .arg(d->objectName(), d->windowTitle()));
        d->reject();
        return int(QDialog::Rejected);
    });
    MessageBoxSeam().replace([](const MessageBoxRecord& box) {
        Fail(QStringLiteral("Unscripted %1 came up. A test that expects it records it with "
                            "ScriptedMessageBoxes (ui/messageboxes.h) and checks its text.")
                 .arg(Describe(box)));
        return false;
    });
    UnexpectedBoxesSeam().replace([](const QList<MessageBoxRecord>& boxes) {
        QStringList shown;
        for (const MessageBoxRecord& box : boxes)
            shown << Describe(box);
        Fail(QStringLiteral("Unexpected message box never checked: %1. A test that expects a box "
                            "checks it in recorded() (or queues the answer to a question) after "
                            "it came up.")
                 .arg(shown.join(QStringLiteral("; "))));
    });
    return true;
}();

} // namespace
