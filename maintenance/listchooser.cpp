#include "listchooser.h"

#include "ui/connectiontest.h"
#include "ui/dialogframe.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

class ListChooserDialog : public DialogFrame
{
public:
    ListChooserDialog(const StartupChoices& choices, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_AdatbazisNyit"), QStringLiteral("Program adatbázis választás"),
                      FrameGeometry::Centred, 9, owner),
          m_choices(choices), m_list(new QListWidget(this)),
          m_ok(newButton(QStringLiteral("OK"), QStringLiteral("bOK"))),
          m_cancel(newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem")))
    {
        m_list->setObjectName(QStringLiteral("ListBox1"));
        m_list->addItems(choices.labels);
        if (!choices.labels.isEmpty())
            m_list->setCurrentRow(0);
        m_ok->setDefault(true);
        auto* picture = new QLabel(this);
        picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));

        connect(m_ok, &QPushButton::clicked, this, [this] { pick(m_list->currentRow(), false); });
        connect(m_list, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { pick(m_list->row(item), true); });
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto* buttons = ButtonRow({m_ok, m_cancel});
        buttons->insertWidget(0, picture);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_list);
        layout->addLayout(buttons);
        resize(360, 260);
        m_list->setFocus();
    }

    int picked() const { return m_picked; }

private:
    void pick(int row, bool test)
    {
        if (row < 0 || row >= m_choices.entries.size())
            return;
        if (test && !EntryAnswers(m_choices.entries[row], m_choices.tls.value(row), this))
            return;
        m_picked = row;
        accept();
    }

    StartupChoices m_choices;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_picked = -1;
};

} // namespace

int ChooseListEntry(const StartupChoices& choices, QWidget* owner)
{
    if (choices.labels.size() == 1 && !choices.entries.isEmpty() &&
        EntryAnswers(choices.entries.first(), choices.tls.value(0), owner))
        return 0;
    ListChooserDialog dialog(choices, owner);
    if (dialog.runModal() != QDialog::Accepted)
        return -1;
    return dialog.picked();
}
