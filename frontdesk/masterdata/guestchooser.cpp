/*
 * Lets the operator pick a guest by name, card, phone or e-mail, and create, edit or delete guests
 * from the same window. Two exclusive tool buttons decide where typed text goes: to the list's own
 * search or to filter(), which reopens the list under a condition. Their state is read from key k1
 * of the window's configuration section and written back on every close. ChooseGuestWithCard runs
 * the window modally and builds the key and the "name (card)" caption from the current row, but
 * only when the dialog is accepted. A newly created guest is accepted at once.
 */
#include "common/guestdelete.h"
#include "common/gueststore.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "core/inifile.h"
#include "core/querytext.h"
#include "masterdata/masterdatawindows.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

ListWindowSpec ChooserSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_UgyfelValaszt"),
                        QStringLiteral("Ügyfél választása"),
                        QStringLiteral("Ügyfelek"),
                        QStringLiteral("ugyfel"),
                        QStringLiteral("ugyfel_nev"),
                        GuestChooserSql(),
                        {{QStringLiteral("ugyfel_nev"), QStringLiteral("Vevő"), 0.4},
                         {QStringLiteral("kartya"), QStringLiteral("Kártya"), 0.2, true},
                         {QStringLiteral("telefon"), QStringLiteral("Telefon"), 0.2, true},
                         {QStringLiteral("emil"), QStringLiteral("E-Mail"), 0.2}}};
    spec.fontSize = Beall().FontSize;
    spec.windowed = true;
    spec.uniqueFields = GuestUniqueFields();
    return spec;
}

class GuestChooser : public ListWindow
{
public:
    GuestChooser(QWidget* owner, int startKey) : ListWindow(ChooserSpec(), owner)
    {
        setEnterLeavesSearch(true);
        m_searchMode = newModeButton(QStringLiteral("SpeedButton1"), QStringLiteral("Keresés mód"));
        m_filterMode = newModeButton(QStringLiteral("SpeedButton2"), QStringLiteral("Szűrés mód"));
        // QButtonGroup is exclusive by default, so checking one mode button unchecks the other.
        auto* modes = new QButtonGroup(this);
        modes->addButton(m_searchMode);
        modes->addButton(m_filterMode);
        titleLayout()->insertWidget(1, m_searchMode);
        titleLayout()->insertWidget(2, m_filterMode);
        // Only a stored "I" selects search mode; a missing key reads as "N", so filter mode is the
        // default.
        const bool searchMode =
            Ini().read(section(), QStringLiteral("k1"), QStringLiteral("N")) == QLatin1String("I");
        (searchMode ? m_searchMode : m_filterMode)->setChecked(true);

        addListAction(QStringLiteral("aUj"), QStringLiteral("Új ügyfél"), QKeySequence(Qt::Key_Insert),
                      [this] { newGuest(); });
        addListAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkesztés"), QKeySequence(Qt::Key_F2),
                      [this] { editGuest(); })
            ->setToolTip(QStringLiteral("Ügyfél szerkesztése"));
        addListAction(QStringLiteral("aTorol"), QStringLiteral("Ügyfél törlése"),
                      QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteGuest(); });
        addSeparator();
        addListAction(QStringLiteral("aElfogad"), QStringLiteral("Elfogad"), QKeySequence(Qt::Key_Return),
                      [this] { accept(); });
        addCloseAction();

        openList();
        // Runs after openList(), so the start guest is looked for among rows already loaded.
        moveToKey(startKey);
    }

    ChosenGuest chosen() const
    {
        // With no open data or no current row this gives key 0 and an empty caption, not the -1 of
        // a cancelled choice.
        if (!data().isOpen() || data().currentRow() < 0)
            return {0, QString()};
        return {currentKey(),
                data().currentValue(QStringLiteral("ugyfel_nev")).toString() + QStringLiteral(" (") +
                    data().currentValue(QStringLiteral("kartya")).toString() + QStringLiteral(")")};
    }

    // The typing mode is saved on every close, accepted or cancelled, before the base class
    // finishes the dialog.
    void done(int result) override
    {
        Ini().write(section(), QStringLiteral("k1"),
                    m_searchMode->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
        ListWindow::done(result);
    }

protected:
    void search(const QString& text) override
    {
        if (m_searchMode->isChecked())
            ListWindow::search(text);
        else
            filter(text);
    }

    // Activating a row accepts the dialog, so the chooser returns that row's key.
    void rowActivated() override { accept(); }

private:
    QToolButton* newModeButton(const QString& name, const QString& caption)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(caption);
        button->setCheckable(true);
        button->setAutoRaise(true);
        return button;
    }

    // Reopens the list on the guests that contain the text; an empty text
    // lists everyone.
    void filter(const QString& text)
    {
        data().close();
        // The data is closed, its SQL is given the condition built from the text, and openList()
        // reruns it.
        SetWhere(data().sql(), GuestChooserCondition(text), true);
        openList();
    }

    // Clears the box and reopens the list on every guest, in either mode: a
    // guest just saved must be listed before the list can stand on it.
    void showAllOn(int key)
    {
        {
            // The blocker keeps clear() from reaching any handler connected to the box, so
            // clearing starts no search or filter of its own before filter(QString()) runs.
            const QSignalBlocker quiet(searchBox());
            searchBox()->clear();
        }
        filter(QString());
        moveToKey(key);
    }

    void newGuest()
    {
        // Passing -1 opens the editor on a new guest; -1 coming back means nothing was saved.
        const int key = EditGuest(this, -1);
        if (key == -1)
            return;
        showAllOn(key);
        // A newly saved guest is chosen at once: the dialog is accepted with the list standing on
        // that guest.
        accept();
    }

    void editGuest()
    {
        // With no current row, the editor opens on a new guest instead.
        const int key = EditGuest(this, data().currentRow() >= 0 ? currentKey() : -1);
        if (key != -1)
            showAllOn(key);
    }

    void deleteGuest()
    {
        // DeleteGuestAsked asks its own question; the list is reread only when it returns true.
        if (DeleteGuestAsked(currentKey(), this))
            refreshList();
    }

    QToolButton* m_searchMode;
    QToolButton* m_filterMode;
};

} // namespace

ChosenGuest ChooseGuestWithCard(QWidget* owner, int startKey)
{
    GuestChooser chooser(owner, startKey);
    // Any result other than Accepted, such as Esc or closing the window, returns the default
    // ChosenGuest with key -1.
    if (chooser.runModal() != QDialog::Accepted)
        return {};
    return chooser.chosen();
}
