/*
 * Dialog that edits one cash type's name and multiplier. EditCashType starts a new type with an
 * empty code and multiplier 1, or reads a stored one. editKey shows it, builds the typed value on
 * OK and saves it through SaveCashType; an OvixError from saving is thrown again with a prefix
 * line. The result is the saved code, or empty text.
 */
#include "cash/cashtypeeditor.h"

#include "cash/cashstore.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "ui/editordialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name box's maximum length, matching the name column's width.
constexpr int kNameWidth = 50; // kasszatip_nev

class CashTypeEditor : public ValueEditor<CashType, &CashType::code>
{
public:
    explicit CashTypeEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_KasszaTip_Szerkeszt"), QStringLiteral("Kassza típus"),
                      Beall().FontSize, owner),
          m_name(new QLineEdit(this)), m_multiplier(new QLineEdit(this))
    {
        m_name->setObjectName(QStringLiteral("kasszatip_nev"));
        m_name->setMaxLength(kNameWidth);
        m_multiplier->setObjectName(QStringLiteral("szorzo"));
        // Only whole numbers from -999999 to 999999 can be typed.
        m_multiplier->setValidator(new QIntValidator(-999999, 999999, m_multiplier));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Kassza típus"), m_name);
        form->addRow(QStringLiteral("Szorzó"), m_multiplier);
        layOut(form);
    }

protected:
    void showValue(const CashType& type) override
    {
        m_name->setText(type.name);
        // A null multiplier shows as an empty box.
        m_multiplier->setText(type.multiplier.toString());
        m_name->setFocus();
    }

    CashType typedValue(const CashType& shown) const override
    {
        const QString multiplier = m_multiplier->text().trimmed();
        // The shown code is carried over, so SaveCashType still tells insert from update. An empty
        // box gives a null multiplier (written as NULL); "-1" gives -1.
        return {shown.code, m_name->text(), multiplier.isEmpty() ? QVariant() : QVariant(multiplier.toInt())};
    }

private:
    QLineEdit* m_name;
    QLineEdit* m_multiplier;
};

} // namespace

QString EditCashType(QWidget* owner, const QString& code)
{
    // A new type starts with multiplier 1.
    const CashType type = code.isEmpty() ? CashType{QString(), QString(), 1} : ReadCashType(code);
    // The database's refusal is shown with what it says; the typed values
    // stay for a correction.
    return CashTypeEditor(owner).editKey(
        type,
        [](const CashType& typed) {
            try {
                return SaveCashType(typed, Beall().Felhasznalo);
            } catch (const OvixError& e) {
                // The database's message goes below the prefix, separated by CR LF.
                throw OvixError(QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n") + e.message());
            }
        },
        QString());
}
