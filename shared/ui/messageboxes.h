#pragma once

#include "ui/seam.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

// The modal message boxes of both programs. The only place that shows a
// QMessageBox.

void ErrorBox(const QString& message, QWidget* owner = nullptr);
void InfoBox(const QString& message, QWidget* owner = nullptr);
// Yes and No; true when Yes was pressed.
bool QuestionBox(const QString& message, const QString& caption, QWidget* owner = nullptr,
                 QMessageBox::Icon icon = QMessageBox::Question);
// "Valóban töröljem a sort?", the question every list asks before a delete.
bool ConfirmRowDelete(QWidget* owner);

enum class MessageBoxKind { Error, Info, Question };

struct MessageBoxRecord
{
    MessageBoxKind kind = MessageBoxKind::Info;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = nullptr;
};

// Only questions take an answer from a script.
inline bool WantsAnswer(const MessageBoxRecord& box)
{
    return box.kind == MessageBoxKind::Question;
}

// The box as it is shown: OK, or Yes and No (Yes the default, Esc No).
std::unique_ptr<QMessageBox> NewMessageBox(const MessageBoxRecord& box);

// Shows one box; the answer only matters for questions (true = Yes).
Seam<bool(const MessageBoxRecord&)>& MessageBoxSeam();

// Told, when a test's scripted boxes end, of the boxes the test neither
// answered from its queue nor looked at afterwards.
Seam<void(const QList<MessageBoxRecord>&)>& UnexpectedBoxesSeam();

// For tests: records every box and answers questions from a queue (No when
// the queue is empty). A box that the test did not expect (no queued answer)
// and never looked at in the record goes to UnexpectedBoxesSeam at the end.
class ScriptedMessageBoxes : public ScriptedSeam<MessageBoxRecord, bool>
{
public:
    ScriptedMessageBoxes() : ScriptedSeam(MessageBoxSeam()) {}
    ~ScriptedMessageBoxes()
    {
        if (const QList<MessageBoxRecord> boxes = unexpected(); !boxes.isEmpty())
            UnexpectedBoxesSeam()(boxes);
    }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;
};
