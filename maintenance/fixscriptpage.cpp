/*
 * Builds the fix-script page, a tool bar over one script editor, and moves the editor's text to
 * and from files. m_scriptFile holds the last file opened or saved, so both file dialogs start
 * there, and it changes only after a file was actually read or written.
 */
#include "fixscriptpage.h"

#include "core/errors.h"
#include "creationscript.h"
#include "ui/dialogseams.h"
#include "ui/sqleditor.h"
#include "updwidgets.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

FixScriptPage::FixScriptPage(const QList<QAction*>& tools, QAction* close, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsJavito"));
    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("tbJavito"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The shared actions come first and the close action after a separator, so close is always
    // last on this tool bar.
    toolBar->addActions(tools);
    toolBar->addSeparator();
    toolBar->addAction(close);
    layout->addWidget(toolBar);
    m_editor = NewScriptEditor("mJavito", this);
    layout->addWidget(m_editor, 1);
}

void FixScriptPage::openScript()
{
    const QString path =
        OpenFileName(QStringLiteral("Megnyit"), SqlFileFilter(), QFileInfo(m_scriptFile).path(), window());
    if (path.isEmpty())
        return;
    // The editor is filled before m_scriptFile changes, so the remembered path follows the text
    // now shown.
    SetEditorLines(m_editor, ReadScriptFile(path));
    m_scriptFile = path;
}

void FixScriptPage::saveScript()
{
    const QString path = SaveFileName(QStringLiteral("Mentés"), SqlFileFilter(), m_scriptFile,
                                      QStringLiteral("sql"), window());
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, write or commit leaves any old file untouched and throws. The lines are joined with
    // LF, get one trailing newline, and are written as UTF-8.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(EditorLines(m_editor).join(QLatin1Char('\n')).toUtf8() + '\n') < 0 || !file.commit())
        throw OvixError(QStringLiteral("A fájl nem írható: ") + path);
    // Reached only after a successful commit, so a failed save keeps the previous path.
    m_scriptFile = path;
}
