/*
 * Lets the operator pick one entry of a connection list, testing the connection before accepting
 * it. ChooseConnectionEntry skips the window when a single label's entry answers. Otherwise
 * ChooserDialog shows the labels, and its OK button, double click and optional "Új" button all end
 * in pick() or newEntry(), which store the chosen position in m_picked before accepting. The
 * caller gets that position, or -1 when the dialog was not accepted.
 */
#include "ui/connectionchooser.h"

#include "ui/connectiontest.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

class ChooserDialog : public DialogFrame
{
public:
    ChooserDialog(const StartupChoices& choices, const ChooserOptions& options, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_AdatbazisNyit"), options.caption, options.geometry,
                      options.fontSize, owner),
          m_choices(choices), m_options(options), m_list(new QListWidget(this))
    {
        m_list->setObjectName(QStringLiteral("ListBox1"));
        m_list->addItems(choices.labels);
        if (!choices.labels.isEmpty())
            m_list->setCurrentRow(0);
        // The filter lets eventFilter see the list's key presses before the list moves its own
        // current row.
        m_list->installEventFilter(this);
        QPushButton* ok = newButton(QStringLiteral("OK"), QStringLiteral("bOK"));
        QPushButton* cancel = newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem"));
        ok->setDefault(true);
        auto* picture = new QLabel(this);
        picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));

        connect(ok, &QPushButton::clicked, this, [this] { pick(m_list->currentRow(), m_options.okTests); });
        connect(m_list, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { pick(m_list->row(item), true); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        QHBoxLayout* row = ButtonRow({ok, cancel});
        if (options.newEntry) {
            QPushButton* add = newButton(QStringLiteral("Új"), QStringLiteral("bUj"));
            connect(add, &QPushButton::clicked, this, [this] { newEntry(); });
            row->insertWidget(row->indexOf(ok), add);
        }
        row->insertWidget(0, picture);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_list);
        layout->addLayout(row);
        resize(360, 260);
        m_list->setFocus();
    }

    int picked() const { return m_picked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only Up on the first row and Down on the last are taken, and returning true keeps the
        // list from handling them. With 4 rows, Down on row 3 goes to row 0.
        if (watched == m_list && event->type() == QEvent::KeyPress && m_list->count() > 0) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int last = m_list->count() - 1;
            if (key == Qt::Key_Up && m_list->currentRow() == 0) {
                m_list->setCurrentRow(last);
                return true;
            }
            if (key == Qt::Key_Down && m_list->currentRow() == last) {
                m_list->setCurrentRow(0);
                return true;
            }
        }
        return DialogFrame::eventFilter(watched, event);
    }

private:
    void pick(int row, bool test)
    {
        // A row past the entries, or -1 when nothing is current, is ignored and the chooser stays
        // open.
        if (row < 0 || row >= m_choices.entries.size())
            return;
        // QList::value gives default TLS settings when the tls list is shorter than the entries.
        if (test && !EntryAnswers(m_choices.entries[row], m_choices.tls.value(row), this))
            return;
        m_picked = row;
        accept();
    }

    void newEntry()
    {
        if (m_options.newEntry(this)) {
            // entries.size() is one past the last listed entry, so with 3 entries a new one is
            // reported as position 3.
            m_picked = m_choices.entries.size();
            accept();
        } else {
            reject();
        }
    }

    StartupChoices m_choices;
    ChooserOptions m_options;
    QListWidget* m_list;
    int m_picked = -1;
};

} // namespace

int ChooseConnectionEntry(const StartupChoices& choices, const ChooserOptions& options, QWidget* owner)
{
    // A single label alone does not guarantee an entry at 0, hence both checks. A failing test
    // shows its error, and then the full chooser opens.
    if (choices.labels.size() == 1 && !choices.entries.isEmpty() &&
        EntryAnswers(choices.entries.first(), choices.tls.value(0), owner))
        return 0;
    ChooserDialog dialog(choices, options, owner);
    if (dialog.runModal() != QDialog::Accepted)
        return -1;
    return dialog.picked();
}
