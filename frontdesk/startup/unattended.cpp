/*
 * Replaces the message-box, dialog and text-question seams. Boxes print their caption and text to
 * stderr and answer false, dialogs return Rejected, and questions return no text.
 */
#include "startup/startupwindows.h"
#include "ui/askdialog.h"
#include "ui/execdialog.h"
#include "ui/messageboxes.h"

#include <QDialog>
#include <QTextStream>

void AnswerUnattended()
{
    MessageBoxSeam().replace([](const MessageBoxRecord& box) {
        QTextStream(stderr) << box.caption << ": " << box.text << '\n';
        return false;
    });
    ExecDialogSeam().replace([](QDialog*) { return int(QDialog::Rejected); });
    AskTextSeam().replace([](const AskTextRequest&) { return std::optional<QString>(); });
}
