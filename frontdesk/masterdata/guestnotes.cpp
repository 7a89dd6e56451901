// The notes window "Megjegyzések" of one guest: the notes listed, the
// selected one's text under the list.
#include "common/guestnotestore.h"
#include "common/runstate.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "masterdata/guestnoteeditor.h"
#include "masterdata/masterdatawindows.h"
#include "reports/reportswindows.h"
#include "ui/datagrid.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>

namespace {

// The note key column serves as the list's key, its sort field and its first column.
const QString kNoteKey = QStringLiteral("ugyfel_megjegyzes");

ListWindowSpec GuestNotesSpec(int guestKey)
{
    ListWindowSpec spec{QStringLiteral("Tfrm_Ugyfel_megjegyzes"),
                        QStringLiteral("Megjegyzések"),
                        NameById(QStringLiteral("ugyfel"), guestKey, QString()),
                        kNoteKey,
                        kNoteKey,
                        GuestNotesSql(),
                        {{kNoteKey, QStringLiteral("Sorszám"), 0.10},
                         {QStringLiteral("datum"), QStringLiteral("Dátum"), 0.30},
                         {QStringLiteral("rovid"), QStringLiteral("Rövid"), 0.60}}};
    spec.fontSize = Beall().FontSize;
    // The window opens with the oldest note first.
    SetOrderBy(spec.sql, kNoteKey);
    // The condition limits the list to this guest's notes.
    SetWhere(spec.sql, GuestNotesCondition(guestKey), true);
    return spec;
}

class GuestNotes : public ListWindow
{
public:
    GuestNotes(QWidget* owner, int guestKey)
        : ListWindow(GuestNotesSpec(guestKey), owner), m_guest(guestKey), m_recorded(new QLabel(this)),
          m_text(new QPlainTextEdit(this))
    {
        m_recorded->setObjectName(QStringLiteral("RecordedLabel"));
        // The current note's recording time and user sit in the title row.
        titleLayout()->insertWidget(1, m_recorded);
        m_text->setObjectName(QStringLiteral("NoteTextBox"));
        m_text->setReadOnly(true);
        m_text->setAccessibleName(QStringLiteral("Megjegyzés"));

        // The note's text under the list, behind a movable splitter.
        auto* layout = static_cast<QBoxLayout*>(this->layout());
        auto* splitter = new QSplitter(Qt::Vertical, this);
        splitter->setObjectName(QStringLiteral("Splitter1"));
        // The splitter first takes the grid's place in the layout, and then the grid moves into
        // it, so the splitter keeps the grid's position.
        layout->insertWidget(layout->indexOf(grid()), splitter, 1);
        splitter->addWidget(grid());
        splitter->addWidget(m_text);
        // On resize, the list gets three parts of any extra height for each part the text gets.
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 1);

        addListAction(QStringLiteral("aUj"), QStringLiteral("Új"), QKeySequence(Qt::Key_Insert),
                      [this] { newNote(); });
        addListAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2),
                      [this] { editNote(); });
        addListAction(QStringLiteral("aTorol"), QStringLiteral("Töröl"),
                      QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteNote(); });
        addSeparator();
        addListAction(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtat"),
                      QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintGuestNotes(this, m_guest); });
        addSeparator();
        addCloseAction();
        // The pop-up menu holds the editing actions and "Bezár" only.
        if (QAction* print = findChild<QAction*>(QStringLiteral("aNyomtat")))
            findChild<QMenu*>(QStringLiteral("PopupMenu1"))->removeAction(print);

        openList();
    }

protected:
    void search(const QString& text) override
    {
        // Every search reopens the list under this guest's condition with the text. The base
        // search also runs on the filtered rows, but only while the list is sorted by rovid.
        data().close();
        SetWhere(data().sql(), GuestNotesCondition(m_guest, text), true);
        openList();
        if (sortField() == QLatin1String("rovid"))
            ListWindow::search(text);
    }

    // Sorting is delegated to GuestNotesOrder for whichever field is chosen.
    QString sortOrder(const QString& field) const override { return GuestNotesOrder(field); }

    void rowActivated() override { editNote(); }

    // Both the label and the text are cleared when the data is closed or has no current row, for
    // example after a search that matches nothing.
    void currentRowChanged() override
    {
        const bool any = data().isOpen() && data().currentRow() >= 0;
        const QDateTime recorded =
            any ? data().currentValue(QStringLiteral("rogzitve")).toDateTime() : QDateTime();
        // Shown as yyyy.MM.dd hh:mm, then two spaces, then the user who recorded the note.
        m_recorded->setText(any ? recorded.toString(QStringLiteral("yyyy.MM.dd hh:mm")) +
                                      QStringLiteral("  ") +
                                      data().currentValue(QStringLiteral("felhasznalo")).toString()
                                : QString());
        m_text->setPlainText(any ? data().currentValue(QStringLiteral("megjegyzes")).toString() : QString());
    }

private:
    void newNote()
    {
        const int key = EditGuestNote(this, -1, m_guest);
        if (key == -1)
            return;
        // The list is reread so the new note is among its rows before moveToKey stands on it.
        refreshList();
        moveToKey(key);
    }

    void editNote()
    {
        if (data().currentRow() < 0)
            return;
        // -1 means the editor closed without saving, and the list is left as it is.
        if (EditGuestNote(this, currentKey(), m_guest) != -1)
            refreshList();
    }

    void deleteNote()
    {
        // Nothing is deleted when there is no current row or the confirmation is refused.
        if (data().currentRow() < 0 || !ConfirmRowDelete(this))
            return;
        DeleteGuestNote(currentKey());
        refreshList();
    }

    int m_guest;
    QLabel* m_recorded;
    QPlainTextEdit* m_text;
};

} // namespace

// The window is modal; this returns only after it is closed.
void ShowGuestNotes(QWidget* owner, int guestKey)
{
    GuestNotes window(owner, guestKey);
    window.runModal();
}
