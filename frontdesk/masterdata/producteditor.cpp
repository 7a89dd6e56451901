/*
 * Builds the editor dialog for one product or pass and connects it to the product store.
 * EditProduct loads a ProductRecord with LoadProduct, signs it with the current user and runs
 * ProductEditor's editKey with SaveProduct as the save step. The editor lays out boxes and checks
 * for the record's fields, plus one radio button for each pass kind read from the database.
 * showValue and typedValue carry the ticket type and the pass kind between the record and the
 * widgets, because no text box holds them. updateEnabling leaves the ticket chooser, the kind
 * group and the count usable only for a pass.
 */
#include "masterdata/producteditor.h"

#include "common/runstate.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/productstore.h"
#include "ui/editordialog.h"
#include "ui/errorguard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The longest name the termek_nev box accepts; setMaxLength stops typing beyond it.
constexpr int kNameWidth = 50; // termek_nev

class ProductEditor : public ValueEditor<ProductRecord>
{
public:
    // build runs in the constructor, so every widget exists before showValue or typedValue touches
    // it.
    explicit ProductEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_TorzsTermek_Szerkeszt"),
                      QStringLiteral("Termék, bérlet szerkesztés"), Beall().FontSize, owner)
    {
        build();
    }

protected:
    void showValue(const ProductRecord& value) override
    {
        // No editable box holds the ticket type, so it is kept here for typedValue; only
        // chooseTicketType changes it later.
        m_ticketType = value.ticketType;
        // A kind with no button, such as -1 for a plain product, checks nothing, and checkedId
        // then stays -1 until the user picks a kind.
        if (QAbstractButton* button = m_kinds->button(value.kind))
            button->setChecked(true);
        // Enabling depends on the kind as well as on the pass check, so it is refreshed after the
        // kind is set.
        updateEnabling();
        m_name->setFocus();
    }

    // Every field except the ticket type and the kind is taken over from shown as it was passed
    // in.
    ProductRecord typedValue(const ProductRecord& shown) const override
    {
        ProductRecord value = shown;
        value.ticketType = m_ticketType;
        // checkedId gives -1 when no kind is checked, and SaveProduct refuses that for a pass.
        value.kind = m_kinds->checkedId();
        return value;
    }

private:
    void build()
    {
        m_name = newTextBox(QStringLiteral("termek_nev"), &ProductRecord::name);
        m_name->setMaxLength(kNameWidth);
        m_isPass =
            newCheckBox(QStringLiteral("ezberlet"), QStringLiteral("Ez bérlet?"), &ProductRecord::isPass);
        m_ticketName = newTextBox(QStringLiteral("jegy_nev"), &ProductRecord::ticketTypeName);
        // The name box only displays the chosen type: it is read-only and skipped by focus, so the
        // "..." button is the only way to change it.
        m_ticketName->setReadOnly(true);
        m_ticketName->setFocusPolicy(Qt::NoFocus);
        m_chooseTicket = new QToolButton(this);
        m_chooseTicket->setObjectName(QStringLiteral("JegyValaszt"));
        m_chooseTicket->setText(QStringLiteral("..."));
        connect(m_chooseTicket, &QToolButton::clicked, this,
                [this] { Guarded(this, [this] { chooseTicketType(); }); });
        m_uses = newTextBox(QStringLiteral("db"), &ProductRecord::uses);
        QLineEdit* price = newTextBox(QStringLiteral("ar"), &ProductRecord::price);
        QCheckBox* discount = newCheckBox(QStringLiteral("vankedv"), QStringLiteral("Kedvezmény adható?"),
                                          &ProductRecord::discount);
        QCheckBox* singleUse = newCheckBox(QStringLiteral("egyszeri"), QStringLiteral("Ez egyszeri belépő"),
                                           &ProductRecord::singleUse);

        m_kindGroup = new QGroupBox(QStringLiteral("Bérlet típus"), this);
        m_kindGroup->setObjectName(QStringLiteral("berlettip"));
        m_kinds = new QButtonGroup(this);
        auto* kindLayout = new QVBoxLayout(m_kindGroup);
        // Each button's id in the group is the kind's key, so checkedId yields the value stored in
        // berlettip.
        for (const PassKind& kind : PassKinds()) {
            auto* button = new QRadioButton(kind.name, m_kindGroup);
            button->setObjectName(QStringLiteral("berlettip_%1").arg(kind.key));
            m_kinds->addButton(button, kind.key);
            kindLayout->addWidget(button);
        }
        // Clicking a kind or any of the three checks re-runs updateEnabling, because the count box
        // depends on both the pass check and the kind.
        connect(m_kinds, &QButtonGroup::idClicked, this, [this] { updateEnabling(); });
        for (QCheckBox* check : {m_isPass, discount, singleUse})
            connect(check, &QCheckBox::clicked, this, [this] { updateEnabling(); });

        auto* ticketRow = new QHBoxLayout;
        ticketRow->addWidget(m_ticketName, 1);
        ticketRow->addWidget(m_chooseTicket);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Termék, vagy bérlet neve"), m_name);
        form->addRow(QString(), m_isPass);
        form->addRow(QStringLiteral("Jegy"), ticketRow);
        form->addRow(QStringLiteral("Alkalom"), m_uses);
        form->addRow(QStringLiteral("Ár"), price);
        form->addRow(QString(), discount);
        form->addRow(QString(), singleUse);
        auto* body = new QHBoxLayout;
        body->addLayout(form, 1);
        body->addWidget(m_kindGroup, 0, Qt::AlignTop);
        layOut(body);
    }

    void chooseTicketType()
    {
        // Opens the ticket types list as a chooser with no start row; -1 means nothing was chosen,
        // and then the previous ticket type and its name stay.
        const int key = ShowTicketTypes(this, -1, true);
        if (key != -1) {
            m_ticketType = key;
            m_ticketName->setText(TicketTypeName(key));
        }
        // Focus moves to the count box whether or not a type was chosen.
        m_uses->setFocus();
    }

    void updateEnabling()
    {
        const bool pass = m_isPass->isChecked();
        m_chooseTicket->setEnabled(pass);
        m_kindGroup->setEnabled(pass);
        // The count is editable only for a pass whose kind key is 0 or below. For example, kind 0
        // (the kind for which SaveProduct demands a count) or no kind (-1) enables it, while kind
        // 2 disables it.
        m_uses->setEnabled(pass && m_kinds->checkedId() <= 0);
    }

    // Stays -1 until showValue copies the record's ticket type here.
    int m_ticketType = -1;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_isPass = nullptr;
    QLineEdit* m_ticketName = nullptr;
    QToolButton* m_chooseTicket = nullptr;
    QLineEdit* m_uses = nullptr;
    QGroupBox* m_kindGroup = nullptr;
    QButtonGroup* m_kinds = nullptr;
};

} // namespace

int EditProduct(QWidget* owner, int key, int ticketType)
{
    ProductRecord value = LoadProduct(key, ticketType);
    // The user is set on every load, but SaveProduct writes felhasznalo only when it inserts, so
    // an edited product keeps its first signer.
    value.user = Beall().Felhasznalo; // signs a new product only
    // The typed record is saved through SaveProduct on the default connection.
    return ProductEditor(owner).editKey(
        value, [](const auto& typed) { return SaveProduct(typed); }, -1);
}
