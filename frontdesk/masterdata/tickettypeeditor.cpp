#include "masterdata/tickettypeeditor.h"

#include "common/runstate.h"
#include "masterdata/tickettypestore.h"
#include "ui/editordialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

constexpr int kNameWidth = 50; // jegy_nev

class TicketTypeEditor : public ValueEditor<TicketTypeRecord>
{
public:
    explicit TicketTypeEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_TorzsJegy_Szerkeszt"), QStringLiteral("Jegy szerkesztés"),
                      Beall().FontSize, owner),
          m_name(new QLineEdit(this)), m_days(new QLineEdit(this)),
          m_units(new QCheckBox(QStringLiteral("Egységekre bontva (pl. perc)"), this))
    {
        m_name->setObjectName(QStringLiteral("jegy_nev"));
        m_name->setMaxLength(kNameWidth);
        m_days->setObjectName(QStringLiteral("lejarat"));
        m_units->setObjectName(QStringLiteral("vanegyseg"));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Jegy"), m_name);
        form->addRow(QStringLiteral("Lejárat (nap)"), m_days);
        form->addRow(QString(), m_units);
        layOut(form);
    }

protected:
    void showValue(const TicketTypeRecord& value) override
    {
        m_name->setText(value.name);
        m_days->setText(value.days);
        m_units->setChecked(value.units);
        m_name->setFocus();
    }

    TicketTypeRecord typedValue(const TicketTypeRecord& shown) const override
    {
        TicketTypeRecord value = shown;
        value.name = m_name->text();
        value.days = m_days->text();
        value.units = m_units->isChecked();
        return value;
    }

private:
    QLineEdit* m_name;
    QLineEdit* m_days;
    QCheckBox* m_units;
};

} // namespace

int EditTicketType(QWidget* owner, int key)
{
    TicketTypeRecord value = LoadTicketType(key);
    value.user = Beall().Felhasznalo; // signs a new type only
    return TicketTypeEditor(owner).editKey(
        value, [](const auto& typed) { return SaveTicketType(typed); }, -1);
}
