/*
 * Builds and shows the program's modal message boxes. Each public call forms a MessageBoxRecord
 * and passes it to MessageBoxSeam; unless a test has replaced the seam, ShowMessageBox builds the
 * box with NewMessageBox and runs it modally. Error boxes and questions go through
 * ShowAndReactivate, which gives the activation back to the window that was active before; info
 * boxes call the seam directly.
 */
#include "ui/messageboxes.h"

#include <QApplication>
#include <QPointer>

namespace {

bool ShowMessageBox(const MessageBoxRecord& box)
{
    return NewMessageBox(box)->exec() == QMessageBox::Yes;
}

// The box takes the activation away from the window the operator was using;
// give it back when the box closes.
bool ShowAndReactivate(const MessageBoxRecord& box)
{
    // QPointer becomes null if that window is destroyed while the box is open, so the check below
    // skips a deleted window.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const bool answer = MessageBoxSeam()(box);
    if (active)
        active->activateWindow();
    return answer;
}

} // namespace

std::unique_ptr<QMessageBox> NewMessageBox(const MessageBoxRecord& box)
{
    // Only questions get Yes and No; error and info boxes get a single OK, so exec() never returns
    // Yes for them and ShowMessageBox answers false.
    const bool question = box.kind == MessageBoxKind::Question;
    auto dialog = std::make_unique<QMessageBox>(
        box.icon, box.caption, box.text, question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        box.owner);
    dialog->setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    if (question)
        dialog->setEscapeButton(QMessageBox::No);
    return dialog;
}

Seam<bool(const MessageBoxRecord&)>& MessageBoxSeam()
{
    static Seam<bool(const MessageBoxRecord&)> seam(ShowMessageBox);
    return seam;
}

Seam<void(const QList<MessageBoxRecord>&)>& UnexpectedBoxesSeam()
{
    // The default report of unexpected boxes is one warning per box text; it does not fail the
    // test.
    static Seam<void(const QList<MessageBoxRecord>&)> seam([](const QList<MessageBoxRecord>& boxes) {
        for (const MessageBoxRecord& box : boxes)
            qWarning("message box never looked at: %s", qPrintable(box.text));
    });
    return seam;
}

void ErrorBox(const QString& message, QWidget* owner)
{
    ShowAndReactivate({MessageBoxKind::Error, QStringLiteral("Hiba"), message, QMessageBox::Critical, owner});
}

void InfoBox(const QString& message, QWidget* owner)
{
    MessageBoxSeam()(
        {MessageBoxKind::Info, QStringLiteral("Üzenet"), message, QMessageBox::Information, owner});
}

bool QuestionBox(const QString& message, const QString& caption, QWidget* owner, QMessageBox::Icon icon)
{
    return ShowAndReactivate({MessageBoxKind::Question, caption, message, icon, owner});
}

bool ConfirmRowDelete(QWidget* owner)
{
    return QuestionBox(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés"), owner);
}
