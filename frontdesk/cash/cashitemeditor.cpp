#include "cash/cashitemeditor.h"

#include "cash/cashstore.h"
#include "common/runstate.h"
#include "core/storabletext.h"
#include "ui/editordialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 50; // kassza.szoveg

QLineEdit* NewShownBox(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

class CashItemEditor : public EditorDialog
{
public:
    CashItemEditor(QWidget* owner, CashItem& item)
        : EditorDialog(QStringLiteral("Tfrm_KasszaTetel"), QStringLiteral("Kassza tétel szerkesztés"),
                       Beall().FontSize, owner),
          m_item(item), m_amount(new QLineEdit(item.amount, this)), m_text(new QLineEdit(item.text, this))
    {
        m_amount->setObjectName(QStringLiteral("bevetel"));
        // A number with a decimal comma or point, nothing else.
        m_amount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[-+]?[0-9]{0,12}([.,][0-9]{0,2})?")), m_amount));
        m_text->setObjectName(QStringLiteral("szoveg"));
        m_text->setMaxLength(kTextWidth);
        auto* form = new QFormLayout;
        form->addRow(
            QStringLiteral("Dátum"),
            NewShownBox(QStringLiteral("datum"), item.date.toString(QStringLiteral("yyyy.MM.dd")), this));
        form->addRow(QStringLiteral("Típus"),
                     NewShownBox(QStringLiteral("kasszatip_nev"), item.typeName, this));
        form->addRow(QStringLiteral("Összeg"), m_amount);
        form->addRow(QStringLiteral("Szöveg"), m_text);
        layOut(form);
        m_amount->setFocus();
    }

protected:
    bool save() override
    {
        // Refused here, so that what was typed stays for a correction.
        CashAmount(m_amount->text());
        RequireStorableText(m_text->text(), QStringLiteral("Szöveg"));
        m_item.amount = m_amount->text();
        m_item.text = m_text->text();
        return true;
    }

private:
    CashItem& m_item;
    QLineEdit* m_amount;
    QLineEdit* m_text;
};

} // namespace

bool EditCashItem(QWidget* owner, CashItem& item)
{
    CashItemEditor editor(owner, item);
    return editor.run();
}
