#include "cash/cashtypeeditor.h"

#include "cash/cashstore.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "ui/editordialog.h"
#include "ui/messageboxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNameWidth = 50; // kasszatip_nev

class CashTypeEditor : public EditorDialog
{
public:
    CashTypeEditor(QWidget* owner, const QString& code)
        : EditorDialog(QStringLiteral("Tfrm_KasszaTip_Szerkeszt"), QStringLiteral("Kassza típus"),
                       Beall().FontSize, owner),
          m_type{code, QString(), 1}, m_name(new QLineEdit(this)), m_multiplier(new QLineEdit(this))
    {
        m_name->setObjectName(QStringLiteral("kasszatip_nev"));
        m_name->setMaxLength(kNameWidth);
        m_multiplier->setObjectName(QStringLiteral("szorzo"));
        m_multiplier->setValidator(new QIntValidator(-999999, 999999, m_multiplier));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Kassza típus"), m_name);
        form->addRow(QStringLiteral("Szorzó"), m_multiplier);
        layOut(form);

        if (!code.isEmpty())
            m_type = ReadCashType(code);
        m_name->setText(m_type.name);
        m_multiplier->setText(m_type.multiplier.toString());
        m_name->setFocus();
    }

    QString savedCode() const { return m_type.code; }

protected:
    // A refusal of the database is shown with what it says; the typed values
    // stay for a correction.
    bool save() override
    {
        const QString multiplier = m_multiplier->text().trimmed();
        CashType type{m_type.code, m_name->text(),
                      multiplier.isEmpty() ? QVariant() : QVariant(multiplier.toInt())};
        try {
            type.code = SaveCashType(type, Beall().Felhasznalo);
        } catch (const OvixError& e) {
            ErrorBox(QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n") + e.message(), this);
            return false;
        }
        m_type = type;
        return true;
    }

private:
    CashType m_type;
    QLineEdit* m_name;
    QLineEdit* m_multiplier;
};

} // namespace

QString EditCashType(QWidget* owner, const QString& code)
{
    CashTypeEditor editor(owner, code);
    return editor.run() ? editor.savedCode() : QString();
}
