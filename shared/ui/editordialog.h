#pragma once

#include "ui/dialogframe.h"

#include <QString>

class QLayout;
class QPushButton;

// The editor pattern of the desk: a modal dialog over one row that the
// window has put into insert or edit state. "OK" runs save(), which checks
// and writes the row and returns false to keep the dialog open; "Mégsem" or
// Esc closes without writing. Enter moves the focus on (Ctrl+Enter then
// presses "OK"), the focused data box is light blue; the frame keeps the
// position (or, when asked, position and size) and applies the font size.
class EditorDialog : public DialogFrame
{
    Q_OBJECT

public:
    EditorDialog(const QString& objectName, const QString& title, int fontSize, QWidget* owner,
                 FrameGeometry geometry = FrameGeometry::Position);

    // The buttons of the editor; a window with tabs puts a pair on each.
    QPushButton* newOkButton(QWidget* parent, const QString& name = QStringLiteral("OKButton"));
    QPushButton* newCancelButton(QWidget* parent, const QString& name = QStringLiteral("CancelButton"));
    // The editor's layout: the body, and under it "OK" and "Mégsem" at the
    // right.
    void layOut(QLayout* body);

    // Shows the dialog modally; true when it closed through "OK".
    bool run();
    // What "OK" does: save() and close when it succeeds. An error while
    // saving is shown and the dialog stays open.
    void ok();

protected:
    virtual bool save() = 0;
};
