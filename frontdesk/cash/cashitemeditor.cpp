/*
 * Dialog that books one manual cash entry: the date and type name are shown read-only, the amount
 * and text are typed. EditCashItem shows the given item and on OK passes the typed values to
 * AddCashItem under the current user, returning the new key or -1. The amount box accepts only a
 * signed number with up to twelve digits and two decimals.
 */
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

// The text box's maximum length, matching the stored column's width.
constexpr int kTextWidth = 50; // kassza.szoveg

// A box that only shows.
QLineEdit* ShownOnly(QLineEdit* box)
{
    // Read-only plus NoFocus, so Tab skips the box and the user cannot select into it.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

class CashItemEditor : public ValueEditor<CashItem>
{
public:
    // The date box is a plain QLineEdit bound to no field: showValue fills it and it is never read
    // back. Amount, type name and text are bound to CashItem fields through newTextBox.
    explicit CashItemEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_KasszaTetel"), QStringLiteral("Kassza tétel szerkesztés"),
                      Beall().FontSize, owner),
          m_date(ShownOnly(new QLineEdit(this))),
          m_amount(newTextBox(QStringLiteral("bevetel"), &CashItem::amount))
    {
        m_date->setObjectName(QStringLiteral("datum"));
        QLineEdit* typeName = ShownOnly(newTextBox(QStringLiteral("kasszatip_nev"), &CashItem::typeName));
        // A number with a decimal comma or point, nothing else.
        m_amount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[-+]?[0-9]{0,12}([.,][0-9]{0,2})?")), m_amount));
        QLineEdit* text = newTextBox(QStringLiteral("szoveg"), &CashItem::text);
        text->setMaxLength(kTextWidth);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Dátum"), m_date);
        form->addRow(QStringLiteral("Típus"), typeName);
        form->addRow(QStringLiteral("Összeg"), m_amount);
        form->addRow(QStringLiteral("Szöveg"), text);
        layOut(form);
    }

protected:
    void showValue(const CashItem& item) override
    {
        m_date->setText(item.date.toString(QStringLiteral("yyyy.MM.dd")));
        // Focus goes to the amount because the two boxes above it cannot take it.
        m_amount->setFocus();
    }

private:
    QLineEdit* m_date;
    QLineEdit* m_amount;
};

} // namespace

int EditCashItem(QWidget* owner, const CashItem& item)
{
    // -1 is the result when the dialog closes without booking.
    return CashItemEditor(owner).editKey(
        item, [](const CashItem& typed) { return AddCashItem(typed, Beall().Felhasznalo); }, -1);
}
