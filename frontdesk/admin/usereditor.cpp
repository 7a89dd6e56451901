#include "admin/usereditor.h"

#include "common/runstate.h"
#include "ui/dialogframe.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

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

class UserEditorDialog : public DialogFrame
{
public:
    UserEditorDialog(const UserRecord& user, std::optional<QString> originalCode, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_FelhasznaloSzerkeszt"),
                      QStringLiteral("Felhasználó adatainak szerkesztése"), FrameGeometry::Position,
                      Beall().FontSize, owner),
          m_user(user), m_originalCode(std::move(originalCode)), m_code(box("eFelhasznalo", user.code)),
          m_name(box("eFelhasznaloNev", user.name)),
          m_ok(newButton(QStringLiteral("OK"), QStringLiteral("bOK"))),
          m_cancel(newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem")))
    {
        m_code->setMaxLength(15);
        m_name->setMaxLength(50);
        auto* fields = new QFormLayout;
        fields->addRow(QStringLiteral("Felhasználókód"), m_code);
        fields->addRow(QStringLiteral("Felhasználó neve"), m_name);
        auto* rights = new QVBoxLayout;
        for (const RightBox& r : RightBoxes()) {
            auto* check = new QCheckBox(r.caption, this);
            check->setObjectName(QString::fromLatin1(r.name));
            check->setChecked(user.has(r.right));
            rights->addWidget(check);
            m_rights.append({r.right, check});
        }
        m_password = box("eJelszo", user.password.value_or(QString()));
        m_confirmation = box("eJelszo2", user.password.value_or(QString()));
        for (QLineEdit* p : {m_password, m_confirmation}) {
            p->setEchoMode(QLineEdit::Password);
            p->setMaxLength(10);
        }
        auto* passwords = new QFormLayout;
        passwords->addRow(QStringLiteral("Jelszó"), m_password);
        passwords->addRow(QStringLiteral("Jelszó még egyszer"), m_confirmation);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(fields);
        layout->addSpacing(6);
        layout->addLayout(rights);
        layout->addSpacing(6);
        layout->addLayout(passwords);
        layout->addLayout(ButtonRow({m_ok, m_cancel}));
        layout->setSizeConstraint(QLayout::SetFixedSize);
        m_name->setMinimumWidth(240);
        QList<QWidget*> tabOrder{m_code, m_name};
        for (const auto& entry : m_rights)
            tabOrder << entry.second;
        tabOrder << m_password << m_confirmation << m_ok << m_cancel;
        for (int i = 1; i < tabOrder.size(); ++i)
            setTabOrder(tabOrder[i - 1], tabOrder[i]);

        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

        useEditorKeys();
        m_code->setFocus();
    }

    const UserRecord& user() const { return m_user; }

    void accept() override
    {
        const UserRecord edited = typed();
        if (const std::optional<QString> refusal = CheckUserInput(edited, m_confirmation->text())) {
            ErrorBox(*refusal, this);
            return;
        }
        Guarded(this, [&] {
            StoreUser(edited, m_originalCode);
            m_user = edited;
            QDialog::accept();
        });
    }

private:
    QLineEdit* box(const char* name, const QString& text)
    {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    }

    // An emptied password box leaves the password NULL, as a bound box would.
    UserRecord typed() const
    {
        UserRecord edited = m_user;
        edited.code = m_code->text();
        edited.name = m_name->text();
        edited.password =
            m_password->text().isEmpty() ? std::nullopt : std::optional<QString>(m_password->text());
        for (const auto& [right, check] : m_rights)
            edited.set(right, check->isChecked());
        return edited;
    }

    UserRecord m_user;
    std::optional<QString> m_originalCode;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QList<std::pair<Right, QCheckBox*>> m_rights;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace

bool EditUser(UserRecord& user, const std::optional<QString>& originalCode, QWidget* owner)
{
    UserEditorDialog dialog(user, originalCode, owner);
    if (dialog.runModal() != QDialog::Accepted)
        return false;
    user = dialog.user();
    return true;
}
