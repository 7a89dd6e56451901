#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

// The editor pattern of the desk: a modal dialog over one row that the
// window has put into insert or edit state. "OK" runs save(), which checks
// and writes the row and returns false to keep the dialog open; "Mégsem" or
// Esc closes without writing. Enter moves the focus on, the focused data box
// is light blue; the position is kept in the configuration file section and
// the font size applied when shown.
class EditorDialog : public QDialog
{
    Q_OBJECT

public:
    EditorDialog(const QString& objectName, const QString& title, const QString& section, int fontSize,
                 QWidget* owner);

    // The buttons of the editor; a window with tabs puts a pair on each.
    QPushButton* newOkButton(QWidget* parent, const QString& name = QStringLiteral("OKButton"));
    QPushButton* newCancelButton(QWidget* parent, const QString& name = QStringLiteral("CancelButton"));

    // Shows the dialog modally; true when it closed through "OK".
    bool run();
    // What "OK" does: save() and close when it succeeds. An error while
    // saving is shown and the dialog stays open.
    void ok();

protected:
    virtual bool save() = 0;

private:
    QString m_section;
    int m_fontSize;
};
