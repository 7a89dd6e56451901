/*
 * Edits one guest note on ValueEditor<GuestNote>, with a title box, a text box and a heading that
 * shows the guest's name. EditGuestNote reads the stored note, or a new one for the guest. editKey
 * then saves it through SaveGuestNote, signed with the current user, and returns the saved id.
 * Ctrl+Enter accepts and Esc closes, both through toolbar actions. On every cursor move the text
 * box paints the cursor's line with a light background.
 */
#include "masterdata/guestnoteeditor.h"

#include "common/guestnotestore.h"
#include "common/runstate.h"
#include "ui/editordialog.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The text editor's line under the cursor.
const QColor kCurrentLine(255, 255, 204);

class GuestNoteEditor : public ValueEditor<GuestNote>
{
public:
    explicit GuestNoteEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_Ugyfel_megjegyzes_Szerkeszt"),
                      QStringLiteral("Megjegyzés szerkesztés"), Beall().FontSize, owner,
                      FrameGeometry::Bounds),
          m_title(newTextBox(QStringLiteral("rovid"), &GuestNote::title)), m_text(new QPlainTextEdit(this))
    {
        auto* toolBar = new QToolBar(this);
        toolBar->setObjectName(QStringLiteral("ToolBar1"));
        toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Ctrl+Enter rather than Enter accepts, because Enter starts a new line in the text box.
        addToolAction(toolBar, "aElfogad", "Elfogad", QKeySequence(Qt::CTRL | Qt::Key_Return),
                      [this] { ok(); });
        addToolAction(toolBar, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); });

        auto* heading = new QFrame(this);
        heading->setObjectName(QStringLiteral("Panel1"));
        heading->setFrameShape(QFrame::StyledPanel);
        m_guestName = new QLabel(heading);
        m_guestName->setObjectName(QStringLiteral("GuestNameLabel"));
        QFont bold = m_guestName->font();
        bold.setBold(true);
        m_guestName->setFont(bold);
        (new QHBoxLayout(heading))->addWidget(m_guestName);

        auto* titleLabel = new QLabel(QStringLiteral("Rövid leírás"), this);
        m_title->setMaxLength(kGuestNoteTitleWidth);
        titleLabel->setBuddy(m_title);
        auto* textLabel = new QLabel(QStringLiteral("Megjegyzés szövege"), this);
        m_text->setObjectName(QStringLiteral("megjegyzes"));
        textLabel->setBuddy(m_text);
        // Redrawn on every cursor move, so only the line the cursor is on stays marked.
        connect(m_text, &QPlainTextEdit::cursorPositionChanged, this, [this] { markCurrentLine(); });

        auto* body = new QVBoxLayout;
        body->setContentsMargins(22, 6, 22, 6);
        body->addWidget(titleLabel);
        body->addWidget(m_title);
        body->addWidget(textLabel);
        body->addWidget(m_text, 1);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(toolBar);
        layout->addWidget(heading);
        layout->addLayout(body, 1);
        resize(520, 380);
    }

protected:
    void showValue(const GuestNote& note) override
    {
        m_guestName->setText(note.guestName);
        m_text->setPlainText(note.text);
        // Marks the line at the cursor once the new text is in place.
        markCurrentLine();
        m_title->setFocus();
    }

    GuestNote typedValue(const GuestNote& shown) const override
    {
        GuestNote note = shown;
        // Starting from the shown note keeps every field this method does not set, such as the
        // guest's name.
        note.text = m_text->toPlainText();
        return note;
    }

private:
    template <class Handler>
    void addToolAction(QToolBar* toolBar, const char* name, const char* caption, const QKeySequence& key,
                       Handler handler)
    {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        // WindowShortcut makes the key work anywhere in the editor window, including while the
        // text box has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        // The action is added to the dialog as well as to the toolbar, so its shortcut belongs to
        // the window.
        addAction(action);
        toolBar->addAction(action);
    }

    void markCurrentLine()
    {
        QTextEdit::ExtraSelection line;
        line.format.setBackground(kCurrentLine);
        // FullWidthSelection stretches the colour across the whole width of the line, not just its
        // text.
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = m_text->textCursor();
        // With the selection cleared, the mark covers only the cursor's line, not any selected
        // range.
        line.cursor.clearSelection();
        m_text->setExtraSelections({line});
    }

    QLabel* m_guestName = nullptr;
    QLineEdit* m_title;
    QPlainTextEdit* m_text;
};

} // namespace

int EditGuestNote(QWidget* owner, int noteKey, int guestKey)
{
    // Each call builds a fresh editor. The note is saved signed with the current user, and -1 is
    // passed as editKey's last argument.
    return GuestNoteEditor(owner).editKey(
        ReadGuestNote(noteKey, guestKey),
        [](const auto& typed) { return SaveGuestNote(typed, Beall().Felhasznalo); }, -1);
}
