#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QsciScintilla;

// The page "Javító script futtatás": a script opened from a file, edited,
// saved and run; its tool bar carries the window's actions.
class FixScriptPage : public QWidget
{
    Q_OBJECT

public:
    FixScriptPage(const QList<QAction*>& tools, QAction* close, QWidget* parent = nullptr);

    QsciScintilla* editor() const { return m_editor; }
    // The file dialogs start at the last file opened or saved.
    void openScript();
    void saveScript();

private:
    QsciScintilla* m_editor;
    QString m_scriptFile;
};
