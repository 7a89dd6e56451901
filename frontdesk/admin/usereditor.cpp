/*
 * Edits one user record in a modal dialog: code, name, one check box per right, and the password
 * typed twice. The code and name boxes and the second password box are built with UserRecord
 * member pointers. The rights boxes and the first password box are filled in showValue and read
 * back in typedValue. EditUser reads an existing user by code or starts a new record, and hands
 * SaveUser to edit as the save step. It returns the saved code, or nothing when edit gives back no
 * record.
 */
#include "admin/usereditor.h"

#include "admin/userstore.h"
#include "common/runstate.h"
#include "ui/editordialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct RightBox
{
    Right right;
    const char* name;
    QString caption;
};

// The editor offers every right but sell-only mode.
const QList<RightBox>& RightBoxes()
{
    // The list is built once, on the first call. Its order is the order of the boxes on screen and
    // in the tab chain.
    static const QList<RightBox> boxes{
        {Right::Rendszergazda, "cbRendszergazda", QStringLiteral("Rendszergazda (teljes jog)")},
        {Right::Torzsszerkeszt, "cbTorzsszerkeszt", QStringLiteral("Szerkesztés (adatrögzítés)")},
        {Right::Nyomtathat, "cbNyomtathat", QStringLiteral("Listákat nyomtathat")},
        {Right::Excelbe, "cbExcelbe", QStringLiteral("Adatexportot készíthet")},
        {Right::Kasszanez, "cbKasszanez", QStringLiteral("Kasszát megnézhet")},
        {Right::Lehetuj, "cbLehetuj", QStringLiteral("Új ügyfelet / kártyát felvehet")},
        {Right::Lehetmodosit, "cbLehetmodosit", QStringLiteral("Ügyfelet / kártyát módosíthat")},
    };
    return boxes;
}

class UserEditor : public ValueEditor<UserRecord, &UserRecord::code>
{
public:
    explicit UserEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_FelhasznaloSzerkeszt"),
                      QStringLiteral("Felhasználó adatainak szerkesztése"), Beall().FontSize, owner),
          m_code(newTextBox(QStringLiteral("eFelhasznalo"), &UserRecord::code)),
          m_name(newTextBox(QStringLiteral("eFelhasznaloNev"), &UserRecord::name))
    {
        // The code box takes at most 15 characters and the name box 50; the password boxes below
        // take 10.
        m_code->setMaxLength(15);
        m_name->setMaxLength(50);
        auto* fields = new QFormLayout;
        fields->addRow(QStringLiteral("Felhasználókód"), m_code);
        fields->addRow(QStringLiteral("Felhasználó neve"), m_name);
        auto* rights = new QVBoxLayout;
        for (const RightBox& r : RightBoxes()) {
            auto* check = new QCheckBox(r.caption, this);
            check->setObjectName(QString::fromLatin1(r.name));
            rights->addWidget(check);
            // Each box is kept with its right, so showValue and typedValue walk the same pairs in
            // the same order.
            m_rights.append({r.right, check});
        }
        // The first password box is a plain QLineEdit with no record field. Only eJelszo2 is tied
        // to UserRecord::confirmation.
        m_password = new QLineEdit(this);
        m_password->setObjectName(QStringLiteral("eJelszo"));
        m_confirmation = newTextBox(QStringLiteral("eJelszo2"), &UserRecord::confirmation);
        for (QLineEdit* p : {m_password, m_confirmation}) {
            p->setEchoMode(QLineEdit::Password);
            p->setMaxLength(10);
        }
        auto* passwords = new QFormLayout;
        passwords->addRow(QStringLiteral("Jelszó"), m_password);
        passwords->addRow(QStringLiteral("Jelszó még egyszer"), m_confirmation);
        QPushButton* ok = newOkButton(this, QStringLiteral("bOK"));
        QPushButton* cancel = newCancelButton(this, QStringLiteral("bMegsem"));
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(fields);
        layout->addSpacing(6);
        layout->addLayout(rights);
        layout->addSpacing(6);
        layout->addLayout(passwords);
        layout->addLayout(ButtonRow({ok, cancel}));
        // The dialog takes the layout's size and cannot be resized.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        m_name->setMinimumWidth(240);
        QList<QWidget*> tabOrder{m_code, m_name};
        for (const auto& entry : m_rights)
            tabOrder << entry.second;
        tabOrder << m_password << m_confirmation << ok << cancel;
        // Tab moves from each widget to the next in the list: code, name, the rights in RightBoxes
        // order, both passwords, OK, Cancel.
        for (int i = 1; i < tabOrder.size(); ++i)
            setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

protected:
    void showValue(const UserRecord& user) override
    {
        for (const auto& [right, check] : m_rights)
            check->setChecked(user.has(right));
        // A NULL password shows as an empty box.
        m_password->setText(user.password.value_or(QString()));
        m_code->setFocus();
    }

    // An emptied password box leaves the password NULL, as a bound box would.
    UserRecord typedValue(const UserRecord& shown) const override
    {
        UserRecord typed = shown;
        typed.password =
            m_password->text().isEmpty() ? std::nullopt : std::optional<QString>(m_password->text());
        // Every listed right is set from its box, checked or not. Rights not in RightBoxes keep
        // their value from shown.
        for (const auto& [right, check] : m_rights)
            typed.set(right, check->isChecked());
        return typed;
    }

private:
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QList<std::pair<Right, QCheckBox*>> m_rights;
};

} // namespace

std::optional<QString> EditUser(QWidget* owner, const std::optional<QString>& code)
{
    // A given code reads that user; without one, the dialog starts from NewUserRecord.
    const UserRecord user = code ? ReadUser(*code) : NewUserRecord();
    const std::optional<UserRecord> saved =
        UserEditor(owner).edit(user, [](const UserRecord& typed) { return SaveUser(typed); });
    if (!saved)
        return std::nullopt;
    // This is the code as saved, which differs from the one passed in when the code box was
    // edited.
    return saved->code;
}
