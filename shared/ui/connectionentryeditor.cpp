/*
 * Edits one connection list row in a fixed-size dialog of six text boxes, a password reveal button
 * and TLS settings. EditConnectionRow runs EntryEditorDialog modally. The dialog's accept() checks
 * the typed values with RefuseUnstorableEntry and stays open on a refusal. Only after acceptance
 * does row() build the edited row from the boxes.
 */
#include "ui/connectionentryeditor.h"

#include "core/textfields.h"
#include "ui/connectiontest.h"
#include "ui/dialogframe.h"
#include "ui/tlssettingsbox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Maximum length of every text box, port and password included.
constexpr int kTextLength = 50;

// The connection windows keep the font size 9 whatever the desk's is.
class EntryEditorDialog : public DialogFrame
{
public:
    // Each box is created in the initialiser list through box(), which sets its object name, text
    // and length limit; the port box shows the stored number as text.
    EntryEditorDialog(const ConnectionRow& row, const ConnectionEditorTexts& texts, QWidget* owner)
        : DialogFrame(texts.objectName, texts.caption, FrameGeometry::Position, 9, owner), m_row(row),
          m_displayName(box("eAdatbazisnev", row.adatbazisnev)), m_database(box("eAdatbazis", row.adatbazis)),
          m_host(box("eKiszolgalo", row.kiszolgalo)), m_port(box("ePort", QString::number(row.port))),
          m_user(box("eFelhasznalo", row.felhasznalo)), m_password(box("eJelszo", row.jelszo)),
          m_showPassword(new QToolButton(this)), m_tls(new TlsSettingsBox(row.tls, this)),
          m_ok(newButton(QStringLiteral("OK"), QStringLiteral("bOK"))),
          m_cancel(newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem")))
    {
        m_password->setEchoMode(QLineEdit::Password);
        m_showPassword->setObjectName(QStringLiteral("bJelszoMutat"));
        m_showPassword->setText(QStringLiteral("..."));
        m_showPassword->setToolTip(QStringLiteral("Jelszó mutatása / elrejtése"));
        // NoFocus keeps the reveal button from taking the focus, and the click handler below hands
        // the focus back to the password box.
        m_showPassword->setFocusPolicy(Qt::NoFocus);

        auto* passwordRow = new QHBoxLayout;
        passwordRow->addWidget(m_password);
        passwordRow->addWidget(m_showPassword);
        auto* fields = new QFormLayout;
        // QStringList::value gives an empty caption when texts has fewer than six labels.
        fields->addRow(texts.labels.value(0), m_displayName);
        fields->addRow(texts.labels.value(1), m_database);
        fields->addRow(texts.labels.value(2), m_host);
        fields->addRow(texts.labels.value(3), m_port);
        fields->addRow(texts.labels.value(4), m_user);
        fields->addRow(texts.labels.value(5), passwordRow);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(fields);
        layout->addWidget(m_tls);
        layout->addLayout(ButtonRow({m_ok, m_cancel}));
        // SetFixedSize fixes the window at its layout's size hint, so it cannot be resized.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        m_displayName->setMinimumWidth(260);

        connect(m_showPassword, &QToolButton::clicked, this, [this] {
            const bool masked = m_password->echoMode() == QLineEdit::Password;
            m_password->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
            m_password->setFocus();
        });
        // A pointer to the virtual QDialog::accept still calls the override below, so OK also goes
        // through the storability check.
        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

        // The callback calls this class's accept(), so it is checked too.
        useEditorKeys([this] { accept(); });
        m_displayName->setFocus();
    }

    ConnectionRow row() const
    {
        // Starting from the original keeps the fields that have no box, such as the version.
        ConnectionRow edited = m_row;
        edited.adatbazisnev = m_displayName->text();
        edited.adatbazis = m_database->text();
        edited.kiszolgalo = m_host->text();
        // A port that is no number becomes 0 here rather than failing.
        edited.port = LenientStrToInt(m_port->text());
        edited.felhasznalo = m_user->text();
        edited.jelszo = m_password->text();
        edited.tls = m_tls->settings();
        return edited;
    }

    void accept() override
    {
        // The check runs on the raw texts, the port as typed, in ConnectionEntry's field order.
        const ConnectionEntry typed{m_database->text(), m_host->text(),     m_port->text(),
                                    m_user->text(),     m_password->text(), m_displayName->text(),
                                    m_tls->settings()};
        // A refusal has already shown its reason; the dialog just stays open.
        if (!RefuseUnstorableEntry(typed, this))
            QDialog::accept();
    }

private:
    QLineEdit* box(const char* name, const QString& text)
    {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(kTextLength);
        return edit;
    }

    ConnectionRow m_row;
    QLineEdit* m_displayName;
    QLineEdit* m_database;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QToolButton* m_showPassword;
    TlsSettingsBox* m_tls;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace

ConnectionEditorTexts DeskConnectionEditorTexts()
{
    return {QStringLiteral("Tfrm_Adatbazis_Szerkeszt"),
            QStringLiteral("Tárhely"),
            {QStringLiteral("Megjelenített név"), QStringLiteral("Adatbázis / tárhely"),
             QStringLiteral("Kiszolgáló"), QStringLiteral("Port"), QStringLiteral("Felhasználó"),
             QStringLiteral("Jelszó")}};
}

bool EditConnectionRow(ConnectionRow& row, QWidget* owner, const ConnectionEditorTexts& texts)
{
    EntryEditorDialog dialog(row, texts, owner);
    if (dialog.runModal() != QDialog::Accepted)
        return false;
    row = dialog.row();
    return true;
}
