#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;

// The width a window needs to show `caption` whole in its title bar.
int CaptionWidth(const QString& caption);

// How a window keeps its place in the configuration file.
enum class FrameGeometry {
    Position,    // fixed dialogs: Left and Top
    Bounds,      // resizable windows: Left, Top, Width and Height
    CentredSize, // centred on the screen; only the size is restored, the bounds are stored
    Centred,     // centred on the screen; nothing restored or stored
};

// The frame of every window of the desk besides the main window: object name
// and caption, the configuration section named after the window (Tfrm_X
// keeps its place under frm_X), the font size applied when shown, the
// geometry restored before and stored after the window's run, and Enter on a
// focused push button pressing it. A modal run goes through ExecDialog, so
// tests answer it; a modeless window is found among the top-level widgets.
class DialogFrame : public QDialog
{
    Q_OBJECT

public:
    DialogFrame(const QString& objectName, const QString& title, FrameGeometry geometry, int fontSize,
                QWidget* owner);

    QString section() const;

    // A named push button of the frame on `parent` (the frame itself when
    // none). It is never the dialog's default on its own: a click or Enter
    // while it has the focus presses it.
    QPushButton* newButton(const QString& caption, const QString& name, QWidget* parent = nullptr);
    // The buttons side by side at the right.
    static QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

    // The editor keys, installed when shown: the focused data box is light
    // blue and Enter in a data box or check box moves the focus on;
    // Ctrl+Enter moves on as well and then calls onCtrlEnter when given,
    // also from a button or any other control (a multi-line box keeps it).
    void useEditorKeys(std::function<void()> onCtrlEnter = {});

    // Shows the window modally: QDialog::Accepted or Rejected.
    int runModal();
    // Shows the window without waiting for it; it stores its geometry and
    // frees itself when it closes.
    void showModeless();

protected:
    // Last touches before the window is shown (the controls all exist then).
    virtual void aboutToShow() {}

private:
    void prepare();
    void storeGeometry();
    // A window narrower than its caption would show it cut in its title bar.
    void keepCaptionWhole();

    FrameGeometry m_geometry;
    int m_fontSize;
    bool m_editorKeys = false;
    std::function<void()> m_onCtrlEnter;
};
