/*
 * Builds the editor dialog for one ticket type and connects it to the ticket type store.
 * EditTicketType loads the record, signs it with the current user and runs TicketTypeEditor's
 * editKey with SaveTicketType as the save step. The editor has three inputs: a name box limited to
 * 50 characters, a free-text day count and the units check. Checking the day count is left to
 * SaveTicketType.
 */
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
          m_name(newTextBox(QStringLiteral("jegy_nev"), &TicketTypeRecord::name))
    {
        m_name->setMaxLength(kNameWidth);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Jegy"), m_name);
        form->addRow(QStringLiteral("Lejárat (nap)"),
                     newTextBox(QStringLiteral("lejarat"), &TicketTypeRecord::days));
        form->addRow(QString(),
                     newCheckBox(QStringLiteral("vanegyseg"), QStringLiteral("Egységekre bontva (pl. perc)"),
                                 &TicketTypeRecord::units));
        layOut(form);
    }

protected:
    // Nothing needs copying by hand here, so showValue only puts focus on the name.
    void showValue(const TicketTypeRecord&) override { m_name->setFocus(); }

private:
    QLineEdit* m_name;
};

} // namespace

int EditTicketType(QWidget* owner, int key)
{
    TicketTypeRecord value = LoadTicketType(key);
    // SaveTicketType writes felhasznalo only for a new type, so an edited type keeps its first
    // signer.
    value.user = Beall().Felhasznalo; // signs a new type only
    return TicketTypeEditor(owner).editKey(
        value, [](const auto& typed) { return SaveTicketType(typed); }, -1);
}
