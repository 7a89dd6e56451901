#include "listchooser.h"

#include "core/connectionlist.h"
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
    ListChooserDialog(const QStringList& labels, const QStringList& entries, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_AdatbazisNyit"), QStringLiteral("Program adatbázis választás"),
                      FrameGeometry::Centred, 9, owner),
          m_entries(entries), m_list(new QListWidget(this)),
          m_ok(newButton(QStringLiteral("OK"), QStringLiteral("bOK"))),
          m_cancel(newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem")))
    {
        m_list->setObjectName(QStringLiteral("ListBox1"));
        m_list->addItems(labels);
        if (!labels.isEmpty())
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
        if (row < 0 || row >= m_entries.size())
            return;
        if (test && !EntryAnswers(m_entries[row], this))
            return;
        m_picked = row;
        accept();
    }

    QStringList m_entries;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_picked = -1;
};

} // namespace

int ChooseListEntry(const QStringList& labels, const QStringList& entries, QWidget* owner)
{
    if (labels.size() == 1 && !entries.isEmpty() && EntryAnswers(entries.first(), owner))
        return 0;
    ListChooserDialog dialog(labels, entries, owner);
    if (dialog.runModal() != QDialog::Accepted)
        return -1;
    return dialog.picked();
}
