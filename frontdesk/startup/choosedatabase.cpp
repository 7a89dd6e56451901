#include "startup/choosedatabase.h"

#include "common/runstate.h"
#include "core/connectionlist.h"
#include "startup/newconnectiondialog.h"
#include "ui/connectiontest.h"
#include "ui/dialogframe.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

// The sizes of the layout count the window frame; Qt gives the client width.
constexpr int kFrameWidth = 16;

class ChooserDialog : public DialogFrame
{
public:
    ChooserDialog(const StartupChoices& choices, const QString& caption)
        : DialogFrame(QStringLiteral("Tfrm_AdatbazisNyit"), caption, FrameGeometry::CentredSize,
                      Beall().FontSize, nullptr),
          m_choices(choices), m_list(new QListWidget(this)), m_picture(new QLabel(this)),
          m_new(new QPushButton(QStringLiteral("Új"), this)),
          m_ok(new QPushButton(QStringLiteral("OK"), this)),
          m_cancel(new QPushButton(QStringLiteral("Mégsem"), this))
    {
        m_list->setObjectName(QStringLiteral("ListBox1"));
        m_new->setObjectName(QStringLiteral("bUj"));
        m_ok->setObjectName(QStringLiteral("bOK"));
        m_cancel->setObjectName(QStringLiteral("bMegsem"));
        m_list->addItems(choices.labels);
        if (!choices.labels.isEmpty())
            m_list->setCurrentRow(0);
        m_list->installEventFilter(this);
        m_picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
        m_picture->adjustSize();
        m_ok->setDefault(true);
        for (QPushButton* b : {m_new, m_ok, m_cancel})
            b->resize(75, 25);

        connect(m_ok, &QPushButton::clicked, this, [this] { acceptSelected(); });
        connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { acceptSelected(); });
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_new, &QPushButton::clicked, this, [this] { newConnection(); });

        resize(360, 260);
    }

    int chosen() const { return m_chosen; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        const int w = width(), h = height();
        m_list->setGeometry(8, 8, w + kFrameWidth - 33, h - 92);
        m_picture->move(8, h - 73);
        m_ok->move(w - 174, h - 49);
        m_cancel->move(w - 90, h - 49);
        m_new->move(w - 258, m_ok->y());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
        return QDialog::eventFilter(watched, event);
    }

private:
    void acceptSelected()
    {
        const int row = m_list->currentRow();
        if (row < 0 || row >= m_choices.entries.size())
            return;
        if (!EntryAnswers(m_choices.entries[row], m_choices.tls.value(row), this))
            return;
        m_chosen = row;
        accept();
    }

    void newConnection()
    {
        if (NewConnectionDialog(this)) {
            m_chosen = m_choices.entries.size();
            accept();
        } else {
            reject();
        }
    }

    StartupChoices m_choices;
    QListWidget* m_list;
    QLabel* m_picture;
    QPushButton* m_new;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_chosen = -1;
};

} // namespace

int ChooseDatabase(const StartupChoices& choices, const QString& caption)
{
    if (choices.labels.size() == 1 && !choices.entries.isEmpty() &&
        EntryAnswers(choices.entries.first(), choices.tls.value(0), nullptr))
        return 0;
    ChooserDialog dialog(choices, caption);
    if (dialog.runModal() != QDialog::Accepted)
        return -1;
    return dialog.chosen();
}
