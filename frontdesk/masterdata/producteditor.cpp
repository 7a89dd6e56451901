#include "masterdata/producteditor.h"

#include "common/runstate.h"
#include "core/editrow.h"
#include "core/errors.h"
#include "core/numberformat.h"
#include "core/sqlexec.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/productstore.h"
#include "ui/editordialog.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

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

constexpr int kNameWidth = 50; // termek_nev

QString MoneyFormat()
{
    return Beall().FormatFt.isEmpty() ? QStringLiteral("### ### ##0") : Beall().FormatFt;
}

QString PriceText(const QVariant& price)
{
    return price.isNull() ? QString() : FormatFloat(MoneyFormat(), price.toDouble());
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("I") : QStringLiteral("N");
}

// A number typed with blanks between the thousands and a comma or point.
QVariant TypedNumber(const QString& text, const QString& label)
{
    const QString plain = QString(text).remove(QLatin1Char(' '));
    if (plain.isEmpty())
        return QVariant();
    bool ok = false;
    const double value = ParseOperatorNumber(plain, &ok);
    if (!ok)
        throw OvixError(QStringLiteral("%1: nem szám: %2").arg(label, text));
    return value;
}

class ProductEditor : public EditorDialog
{
public:
    ProductEditor(QWidget* owner, int key, int ticketType)
        : EditorDialog(QStringLiteral("Tfrm_TorzsTermek_Szerkeszt"),
                       QStringLiteral("Termék, bérlet szerkesztés"), Beall().FontSize, owner),
          m_row(QStringLiteral("termek"), QStringLiteral("termek"))
    {
        m_row.setLabel(QStringLiteral("termek_nev"), QStringLiteral("Termék, vagy bérlet neve"));
        build();
        if (key == -1) {
            m_row.insert();
            m_row.setValue(QStringLiteral("ar"), 0.0);
            m_row.setValue(QStringLiteral("egyszeri"), QStringLiteral("N"));
            m_row.setValue(QStringLiteral("vankedv"), QStringLiteral("N"));
            m_row.setValue(QStringLiteral("jegy"), ticketType);
            m_row.setValue(QStringLiteral("felhasznalo"), Beall().Felhasznalo);
            m_row.setValue(QStringLiteral("berlettip"), ticketType == -1 ? -1 : 0);
            m_row.setValue(QStringLiteral("ezberlet"), YesNo(ticketType != -1));
        } else {
            m_row.edit(key);
        }
        m_name->setText(m_row.text(QStringLiteral("termek_nev")));
        m_isPass->setChecked(m_row.text(QStringLiteral("ezberlet")) == QLatin1String("I"));
        m_discount->setChecked(m_row.text(QStringLiteral("vankedv")) == QLatin1String("I"));
        m_singleUse->setChecked(m_row.text(QStringLiteral("egyszeri")) == QLatin1String("I"));
        m_uses->setText(m_row.text(QStringLiteral("db")));
        m_price->setText(PriceText(m_row.value(QStringLiteral("ar"))));
        setTicketType(
            m_row.value(QStringLiteral("jegy")).isNull() ? -1 : m_row.value(QStringLiteral("jegy")).toInt());
        const int kind = m_row.value(QStringLiteral("berlettip")).isNull()
                             ? 0
                             : m_row.value(QStringLiteral("berlettip")).toInt();
        if (QAbstractButton* button = m_kinds->button(kind))
            button->setChecked(true);
        updateEnabling();
        m_name->setFocus();
    }

    int savedKey() const { return m_row.key(); }

protected:
    bool save() override
    {
        const int kind = m_kinds->checkedId();
        // The count is a whole number; what rounds to 0 is no count.
        const QVariant typedUses = TypedNumber(m_uses->text(), QStringLiteral("Alkalom"));
        const int uses = typedUses.isNull() ? 0 : qRound(typedUses.toDouble());
        if (!m_isPass->isChecked()) {
            m_ticketType = -1;
        } else if (NameById(QStringLiteral("jegy"), m_ticketType, QString()).isEmpty()) {
            ErrorBox(QStringLiteral("Bérlethez kötelező jegyet rendelni."), this);
            return false;
        } else if (kind == -1) {
            ErrorBox(QStringLiteral("Állítsd be a bérlet típusát."), this);
            return false;
        } else if (kind == 0 && uses <= 0) {
            ErrorBox(QStringLiteral("Normál bérlethez kötelező az alkalmak számát megadni."), this);
            return false;
        }
        const int storedKind = m_isPass->isChecked() ? kind : -1;
        m_row.setValue(QStringLiteral("termek_nev"), m_name->text());
        m_row.setValue(QStringLiteral("ezberlet"), YesNo(m_isPass->isChecked()));
        m_row.setValue(QStringLiteral("vankedv"), YesNo(m_discount->isChecked()));
        m_row.setValue(QStringLiteral("egyszeri"), YesNo(m_singleUse->isChecked()));
        m_row.setValue(QStringLiteral("jegy"), m_ticketType);
        m_row.setValue(QStringLiteral("berlettip"), storedKind);
        // Only per-occasion passes keep a count.
        m_row.setValue(QStringLiteral("db"),
                       storedKind == 0 && !typedUses.isNull() ? QVariant(uses) : QVariant());
        // The box shows the price rounded to the money format: a price left
        // as it was shown keeps its stored value.
        if (m_price->text() != PriceText(m_row.value(QStringLiteral("ar"))))
            m_row.setValue(QStringLiteral("ar"), TypedNumber(m_price->text(), QStringLiteral("Ár")));
        m_row.post();
        return true;
    }

private:
    void build()
    {
        m_name = newBox(QStringLiteral("termek_nev"));
        m_name->setMaxLength(kNameWidth);
        m_isPass = newCheck(QStringLiteral("ezberlet"), QStringLiteral("Ez bérlet?"));
        m_ticketName = newBox(QStringLiteral("jegy_nev"));
        m_ticketName->setReadOnly(true);
        m_ticketName->setFocusPolicy(Qt::NoFocus);
        m_chooseTicket = new QToolButton(this);
        m_chooseTicket->setObjectName(QStringLiteral("JegyValaszt"));
        m_chooseTicket->setText(QStringLiteral("..."));
        connect(m_chooseTicket, &QToolButton::clicked, this,
                [this] { Guarded(this, [this] { chooseTicketType(); }); });
        m_uses = newBox(QStringLiteral("db"));
        m_price = newBox(QStringLiteral("ar"));
        m_discount = newCheck(QStringLiteral("vankedv"), QStringLiteral("Kedvezmény adható?"));
        m_singleUse = newCheck(QStringLiteral("egyszeri"), QStringLiteral("Ez egyszeri belépő"));

        m_kindGroup = new QGroupBox(QStringLiteral("Bérlet típus"), this);
        m_kindGroup->setObjectName(QStringLiteral("berlettip"));
        m_kinds = new QButtonGroup(this);
        auto* kindLayout = new QVBoxLayout(m_kindGroup);
        for (const PassKind& kind : PassKinds()) {
            auto* button = new QRadioButton(kind.name, m_kindGroup);
            button->setObjectName(QStringLiteral("berlettip_%1").arg(kind.key));
            m_kinds->addButton(button, kind.key);
            kindLayout->addWidget(button);
        }
        connect(m_kinds, &QButtonGroup::idClicked, this, [this] { updateEnabling(); });
        for (QCheckBox* check : {m_isPass, m_discount, m_singleUse})
            connect(check, &QCheckBox::clicked, this, [this] { updateEnabling(); });

        auto* ticketRow = new QHBoxLayout;
        ticketRow->addWidget(m_ticketName, 1);
        ticketRow->addWidget(m_chooseTicket);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Termék, vagy bérlet neve"), m_name);
        form->addRow(QString(), m_isPass);
        form->addRow(QStringLiteral("Jegy"), ticketRow);
        form->addRow(QStringLiteral("Alkalom"), m_uses);
        form->addRow(QStringLiteral("Ár"), m_price);
        form->addRow(QString(), m_discount);
        form->addRow(QString(), m_singleUse);
        auto* body = new QHBoxLayout;
        body->addLayout(form, 1);
        body->addWidget(m_kindGroup, 0, Qt::AlignTop);
        layOut(body);
    }

    QLineEdit* newBox(const QString& name)
    {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        return box;
    }

    QCheckBox* newCheck(const QString& name, const QString& caption)
    {
        auto* check = new QCheckBox(caption, this);
        check->setObjectName(name);
        return check;
    }

    void setTicketType(int key)
    {
        m_ticketType = key;
        m_ticketName->setText(NameById(QStringLiteral("jegy"), key, QString()));
    }

    void chooseTicketType()
    {
        const int key = ShowTicketTypes(this, -1, true);
        if (key != -1)
            setTicketType(key);
        m_uses->setFocus();
    }

    void updateEnabling()
    {
        const bool pass = m_isPass->isChecked();
        m_chooseTicket->setEnabled(pass);
        m_kindGroup->setEnabled(pass);
        m_uses->setEnabled(pass && m_kinds->checkedId() <= 0);
    }

    EditRow m_row;
    int m_ticketType = -1;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_isPass = nullptr;
    QLineEdit* m_ticketName = nullptr;
    QToolButton* m_chooseTicket = nullptr;
    QLineEdit* m_uses = nullptr;
    QLineEdit* m_price = nullptr;
    QCheckBox* m_discount = nullptr;
    QCheckBox* m_singleUse = nullptr;
    QGroupBox* m_kindGroup = nullptr;
    QButtonGroup* m_kinds = nullptr;
};

} // namespace

int EditProduct(QWidget* owner, int key, int ticketType)
{
    ProductEditor editor(owner, key, ticketType);
    return editor.run() ? editor.savedKey() : -1;
}
