#include "masterdata/tickettypeeditor.h"

#include "common/runstate.h"
#include "core/editrow.h"
#include "core/errors.h"
#include "ui/editordialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNameWidth = 50; // jegy_nev

class TicketTypeEditor : public EditorDialog
{
public:
    TicketTypeEditor(QWidget* owner, int key)
        : EditorDialog(QStringLiteral("Tfrm_TorzsJegy_Szerkeszt"), QStringLiteral("Jegy szerkesztés"),
                       Beall().FontSize, owner),
          m_row(QStringLiteral("jegy"), QStringLiteral("jegy")), m_name(new QLineEdit(this)),
          m_days(new QLineEdit(this)),
          m_units(new QCheckBox(QStringLiteral("Egységekre bontva (pl. perc)"), this))
    {
        m_row.setLabel(QStringLiteral("jegy_nev"), QStringLiteral("Jegy"));
        m_name->setObjectName(QStringLiteral("jegy_nev"));
        m_name->setMaxLength(kNameWidth);
        m_days->setObjectName(QStringLiteral("lejarat"));
        m_units->setObjectName(QStringLiteral("vanegyseg"));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Jegy"), m_name);
        form->addRow(QStringLiteral("Lejárat (nap)"), m_days);
        form->addRow(QString(), m_units);
        layOut(form);

        if (key == -1) {
            m_row.insert();
            m_row.setValue(QStringLiteral("felhasznalo"), Beall().Felhasznalo);
            m_row.setValue(QStringLiteral("vanegyseg"), QStringLiteral("N"));
        } else {
            m_row.edit(key);
        }
        m_name->setText(m_row.text(QStringLiteral("jegy_nev")));
        m_days->setText(m_row.text(QStringLiteral("lejarat")));
        m_units->setChecked(m_row.text(QStringLiteral("vanegyseg")) == QLatin1String("I"));
        m_name->setFocus();
    }

    int savedKey() const { return m_row.key(); }

protected:
    bool save() override
    {
        const QString days = m_days->text().trimmed();
        bool ok = true;
        const int value = days.toInt(&ok);
        if (!days.isEmpty() && !ok)
            throw OvixError(QStringLiteral("A lejárat napjainak száma egész szám legyen."));
        m_row.setValue(QStringLiteral("jegy_nev"), m_name->text());
        m_row.setValue(QStringLiteral("lejarat"), days.isEmpty() ? QVariant() : QVariant(value));
        m_row.setValue(QStringLiteral("vanegyseg"),
                       m_units->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
        m_row.post();
        return true;
    }

private:
    EditRow m_row;
    QLineEdit* m_name;
    QLineEdit* m_days;
    QCheckBox* m_units;
};

} // namespace

int EditTicketType(QWidget* owner, int key)
{
    TicketTypeEditor editor(owner, key);
    return editor.run() ? editor.savedKey() : -1;
}
