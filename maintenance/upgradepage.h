#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QsciScintilla;

// The page "Verzióváltás": the database's and the package's versions, the
// examination and the run of the upgrade script it shows.
class UpgradePage : public QWidget
{
    Q_OBJECT

public:
    UpgradePage(QAction* examine, QAction* run, QWidget* parent = nullptr);

    QsciScintilla* editor() const { return m_editor; }
    void setDatabaseVersion(const QString& version);

private:
    QLabel* m_currentVersion;
    QsciScintilla* m_editor;
};
