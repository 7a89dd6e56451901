/*
 * Shows the modal login dialog: user and password boxes beside a drawn padlock, and three buttons.
 * OK and "Új jelszó" both run checkTypedPair, which looks up the typed pair. On a match it applies
 * the user's rights to the run record; otherwise it shows an error and leaves the dialog open. OK
 * also stores the typed code in Felhasznalo and accepts on success, while "Új jelszó" asks the new
 * password twice and stores it only when both entries match.
 */
#include "admin/adminwindows.h"
#include "admin/userstore.h"
#include "common/runstate.h"
#include "ui/askdialog.h"
#include "ui/dialogframe.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A padlock beside the boxes.
QPixmap LoginPicture()
{
    QPixmap picture(64, 80);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 100), 7));
    // Angles are in sixteenths of a degree, so 180 * 16 draws a half circle from the right-hand
    // side over the top as the shackle. The two lines below drop its legs into the body, which
    // starts at y 36.
    p.drawArc(QRectF(14, 6, 36, 40), 0, 180 * 16);
    p.drawLine(QPointF(14, 26), QPointF(14, 38));
    p.drawLine(QPointF(50, 26), QPointF(50, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 160, 40));
    p.drawRoundedRect(QRectF(6, 36, 52, 40), 5, 5);
    p.setBrush(QColor(70, 50, 20));
    p.drawEllipse(QRectF(27, 48, 10, 10));
    p.drawRect(QRectF(30, 56, 4, 10));
    return picture;
}

class LoginDialog : public DialogFrame
{
public:
    explicit LoginDialog(QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_Login"), QStringLiteral("Belépés azonosítás"),
                      FrameGeometry::Position, Beall().FontSize, owner),
          m_user(new QLineEdit(this)), m_password(new QLineEdit(this)),
          m_ok(newButton(QStringLiteral("OK"), QStringLiteral("bOK"))),
          m_newPassword(newButton(QStringLiteral("Új jelszó"), QStringLiteral("bUjJelszo"))),
          m_cancel(newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem")))
    {
        m_user->setObjectName(QStringLiteral("Edit1"));
        m_password->setObjectName(QStringLiteral("Edit2"));
        m_password->setEchoMode(QLineEdit::Password);

        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Image1"));
        picture->setPixmap(LoginPicture());
        auto* fields = new QFormLayout;
        fields->addRow(QStringLiteral("Felhasználó"), m_user);
        fields->addRow(QStringLiteral("Jelszó"), m_password);
        m_user->setMinimumWidth(180);
        auto* top = new QHBoxLayout;
        top->addWidget(picture, 0, Qt::AlignTop);
        top->addSpacing(12);
        top->addLayout(fields);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addLayout(ButtonRow({m_ok, m_newPassword, m_cancel}));
        layout->setSizeConstraint(QLayout::SetFixedSize);

        connect(m_ok, &QPushButton::clicked, this, [this] { Guarded(this, [this] { tryLogin(); }); });
        connect(m_newPassword, &QPushButton::clicked, this,
                [this] { Guarded(this, [this] { changePassword(); }); });
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

        useEditorKeys();
        m_user->setFocus();
    }

private:
    // The check shared by both buttons: the user's rights go into the run
    // record on success; otherwise the refusal has been shown.
    std::optional<UserRecord> checkTypedPair()
    {
        std::optional<UserRecord> user = FindLoginUser(m_user->text(), m_password->text());
        if (user)
            ApplyLogin(*user, Beall());
        else
            ErrorBox(QStringLiteral("Érvénytelen felhasználó, vagy jelszó"), this);
        return user;
    }

    void tryLogin()
    {
        // Set before the check, so Felhasznalo holds the typed code even when the login is
        // refused.
        Beall().Felhasznalo = m_user->text();
        if (checkTypedPair())
            accept();
    }

    void changePassword()
    {
        // The same check as OK, so a successful pair also applies the login, but the dialog stays
        // open for the new password.
        const std::optional<UserRecord> user = checkTypedPair();
        if (!user)
            return;
        QString first;
        if (!AskText(QStringLiteral("Jelszó megadása"), QStringLiteral("Add meg az új jelszót"), QString(),
                     first, this))
            return;
        QString second;
        if (!AskText(QStringLiteral("Megerősítés"), QStringLiteral("Add újra az új jelszót"), QString(),
                     second, this))
            return;
        // Cancelling either question leaves the password unchanged; a mismatch shows an error and
        // stores nothing.
        if (first != second) {
            ErrorBox(QStringLiteral("A megadott jelszavak nem egyezőek"), this);
            return;
        }
        SetUserPassword(user->code, first);
        InfoBox(QStringLiteral("Jelszó változtatás kész."), this);
    }

    QLineEdit* m_user;
    QLineEdit* m_password;
    QPushButton* m_ok;
    QPushButton* m_newPassword;
    QPushButton* m_cancel;
};

} // namespace

bool RunLogin(QWidget* owner)
{
    LoginDialog dialog(owner);
    // Cancel, or closing the dialog any other way, gives Rejected and so false.
    return dialog.runModal() == QDialog::Accepted;
}
