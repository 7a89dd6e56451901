#include "cash/cashitemeditor.h"

#include "cash/cashstore.h"
#include "common/runstate.h"
#include "ui/editordialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 50; // kassza.szoveg

QLineEdit* NewShownBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

class CashItemEditor : public ValueEditor<CashItem>
{
public:
    explicit CashItemEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_KasszaTetel"), QStringLiteral("Kassza tétel szerkesztés"),
                      Beall().FontSize, owner),
          m_date(NewShownBox(QStringLiteral("datum"), this)),
          m_typeName(NewShownBox(QStringLiteral("kasszatip_nev"), this)), m_amount(new QLineEdit(this)),
          m_text(new QLineEdit(this))
    {
        m_amount->setObjectName(QStringLiteral("bevetel"));
        // A number with a decimal comma or point, nothing else.
        m_amount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[-+]?[0-9]{0,12}([.,][0-9]{0,2})?")), m_amount));
        m_text->setObjectName(QStringLiteral("szoveg"));
        m_text->setMaxLength(kTextWidth);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Dátum"), m_date);
        form->addRow(QStringLiteral("Típus"), m_typeName);
        form->addRow(QStringLiteral("Összeg"), m_amount);
        form->addRow(QStringLiteral("Szöveg"), m_text);
        layOut(form);
    }

protected:
    void showValue(const CashItem& item) override
    {
        m_date->setText(item.date.toString(QStringLiteral("yyyy.MM.dd")));
        m_typeName->setText(item.typeName);
        m_amount->setText(item.amount);
        m_text->setText(item.text);
        m_amount->setFocus();
    }

    CashItem typedValue(const CashItem& shown) const override
    {
        CashItem item = shown;
        item.amount = m_amount->text();
        item.text = m_text->text();
        return item;
    }

private:
    QLineEdit* m_date;
    QLineEdit* m_typeName;
    QLineEdit* m_amount;
    QLineEdit* m_text;
};

} // namespace

int EditCashItem(QWidget* owner, const CashItem& item)
{
    return CashItemEditor(owner).editKey(
        item, [](const CashItem& typed) { return AddCashItem(typed, Beall().Felhasznalo); }, -1);
}
