/*
 * Builds the small widgets the maintenance pages share, so that their action buttons, value labels
 * and script editors look and behave alike on every page.
 */
#include "updwidgets.h"

#include "ui/sqleditor.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <Qsci/qsciscintilla.h>

namespace {

// The caret line of the tool's editors: light yellow.
const QColor kCaretLine(0xFF, 0xFF, 0xE0);

} // namespace

QPushButton* ActionButton(QAction* action, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    // The action's name keeps everything after its first letter, which becomes "b": an action
    // named "aRun" gives a button named "bRun".
    button->setObjectName(QStringLiteral("b") + action->objectName().mid(1));
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The changed signal also fires for changes other than enabling, and the button then just
    // reads the state again.
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

QLabel* BoldValue(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QString SqlFileFilter()
{
    return QStringLiteral("SQL file-ok (*.sql)");
}

QsciScintilla* NewScriptEditor(const char* name, QWidget* parent)
{
    auto* editor = new QsciScintilla(parent);
    editor->setObjectName(QString::fromLatin1(name));
    // The shared SQL editor setup is given this file's light yellow caret line.
    SetUpSqlEditor(editor, kCaretLine);
    return editor;
}
