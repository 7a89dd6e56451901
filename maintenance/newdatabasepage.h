#pragma once

#include <QWidget>

class QAction;
class QLineEdit;
class QsciScintilla;

// The page "Új adatbázis létrehozás": the new database's name, the creation
// script built for it and the buttons that build and run it.
class NewDatabasePage : public QWidget
{
    Q_OBJECT

public:
    NewDatabasePage(QAction* initialise, QAction* create, QWidget* parent = nullptr);

    QString databaseName() const;
    QsciScintilla* editor() const { return m_editor; }

private:
    QLineEdit* m_name;
    QsciScintilla* m_editor;
};
