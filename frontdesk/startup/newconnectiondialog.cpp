/*
 * Shows the first-run connection form, with six text fields and a TLS box. OK is enabled only
 * after "Kapcsolat tesztelése" reaches the server. Accepting checks that the entry can be stored,
 * writes it with its TLS settings to the ini file, copies both into the run record and closes.
 * NewConnectionDialog reports whether that happened.
 */
#include "common/runstate.h"
#include "core/connectionlist.h"
#include "core/inifile.h"
#include "startup/startupwindows.h"
#include "ui/connectiontest.h"
#include "ui/dialogframe.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/tlssettingsbox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Its own name for the test connection, separate from the desk editor's and the maintenance
// list's.
const QString kTestConnection = QStringLiteral("frm_Init_teszt");

class InitDialog : public DialogFrame
{
public:
    explicit InitDialog(QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_Init"), QStringLiteral("Adatbázis beállítás"),
                      FrameGeometry::Position, Beall().FontSize, owner),
          m_host(box("eKiszolgalo")), m_user(box("eFelhasznalo")), m_password(box("eJelszo")),
          m_database(box("eAdatbazis")), m_displayName(box("eMegjelenitettNev")), m_port(box("ePort")),
          m_tls(new TlsSettingsBox(TlsSettings(), this)),
          m_test(newButton(QStringLiteral("Kapcsolat tesztelése"), QStringLiteral("bTeszt"))),
          m_ok(newButton(QStringLiteral("Rendben"), QStringLiteral("bRendben"))),
          m_cancel(newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem")))
    {
        m_password->setEchoMode(QLineEdit::Password);
        // Preset to the usual MySQL port, which the user may overwrite.
        m_port->setText(QStringLiteral("3306"));
        // Stays disabled until testConnection succeeds.
        m_ok->setEnabled(false);

        auto* fields = new QFormLayout;
        // Every label sits above its field, so the host's minimum width below sets the width of
        // the whole form.
        fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
        fields->addRow(QStringLiteral("Kiszolgáló (webszerver) név, vagy IP cím"), m_host);
        fields->addRow(QStringLiteral("Felhasználó"), m_user);
        fields->addRow(QStringLiteral("Jelszó"), m_password);
        fields->addRow(QStringLiteral("Tárhely, vagy adatbázis neve"), m_database);
        fields->addRow(QStringLiteral("Adatbázis megjelenített neve"), m_displayName);
        fields->addRow(QStringLiteral("Port"), m_port);
        QHBoxLayout* buttons = ButtonRow({m_ok, m_cancel});
        buttons->insertWidget(0, m_test);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(fields);
        layout->addWidget(m_tls);
        layout->addSpacing(8);
        layout->addLayout(buttons);
        // The dialog takes the layout's size and cannot be resized.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        m_host->setMinimumWidth(300);

        connect(m_test, &QPushButton::clicked, this, [this] { Guarded(this, [this] { testConnection(); }); });
        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

        // The editor keys are bound to the overridden accept, so they go through the same checks
        // as OK.
        useEditorKeys([this] { accept(); });
        m_host->setFocus();
    }

    void accept() override
    {
        // Any exception thrown while storing is caught by the guard before QDialog::accept, so the
        // dialog stays open and the run record keeps its old values.
        Guarded(this, [this] {
            if (RefuseUnstorableEntry(entry(), this))
                return;
            // Built once, so the file and the run record get the same string.
            const QString conStr = entry().toConStr();
            // The file is written first; the run record is changed only after storing has
            // returned.
            StoreNewConnection(Ini(), conStr, m_tls->settings());
            Beall().ConStr = conStr;
            Beall().ConTls = m_tls->settings();
            QDialog::accept();
        });
    }

private:
    // Each field is created with this dialog as its parent and named with the given object name.
    QLineEdit* box(const char* name)
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    }

    ConnectionEntry entry() const
    {
        // The field order is database, host, port, user, password, display name, then TLS.
        return ConnectionEntry{m_database->text(), m_host->text(),        m_port->text(),   m_user->text(),
                               m_password->text(), m_displayName->text(), m_tls->settings()};
    }

    void testConnection()
    {
        // Any failure is shown with the "Hiba: " prefix and leaves OK as it was.
        const std::optional<QString> error = TestConnection(entry().params(), kTestConnection);
        if (error) {
            ErrorBox(QStringLiteral("Hiba: ") + *error, this);
            return;
        }
        m_ok->setEnabled(true);
        m_ok->setFocus();
    }

    QLineEdit* m_host;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_database;
    QLineEdit* m_displayName;
    QLineEdit* m_port;
    TlsSettingsBox* m_tls;
    QPushButton* m_test;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace

bool NewConnectionDialog(QWidget* owner)
{
    InitDialog dialog(owner);
    return dialog.runModal() == QDialog::Accepted;
}
