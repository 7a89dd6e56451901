/*
 * Edits the TLS part of a connection in a group box, and shows it in a small dialog. The mode
 * combo drives which rows are enabled. settings() reads back only the fields that the chosen mode
 * uses. The dialog refuses OK while TlsSettingsRefusal objects to the settings. TlsSummary turns
 * settings into a short label.
 */
#include "ui/tlssettingsbox.h"

#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The members are built in declaration order. The file boxes start out as children of the box, and
// addFileRow later moves them into their row widgets. m_rows becomes the group box's layout.
TlsSettingsBox::TlsSettingsBox(const TlsSettings& tls, QWidget* parent)
    : QGroupBox(QStringLiteral("Titkosított kapcsolat (TLS)"), parent), m_mode(new QComboBox(this)),
      m_verifyHost(new QCheckBox(QStringLiteral("A tanúsítvány a kiszolgáló nevére szóljon"), this)),
      m_caFile(fileBox("eTlsCa", tls.caFile)), m_certFile(fileBox("eTlsCert", tls.certFile)),
      m_keyFile(fileBox("eTlsKulcs", tls.keyFile)), m_rows(new QFormLayout(this))
{
    setObjectName(QStringLiteral("gbTls"));
    m_mode->setObjectName(QStringLiteral("cbTlsMod"));
    // In the order of TlsMode.
    m_mode->addItems({QStringLiteral("Nincs titkosítás"),
                      QStringLiteral("Kötelező, a tanúsítvány ellenőrzése nélkül"),
                      QStringLiteral("Kötelező, a tanúsítványt a CA-fájl hitelesíti")});
    m_mode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The combo index is the TlsMode value cast to int, so the item order must match the enum.
    m_mode->setCurrentIndex(static_cast<int>(tls.mode));
    m_verifyHost->setObjectName(QStringLiteral("chkTlsNev"));
    m_verifyHost->setChecked(tls.verifyHost);

    m_rows->addRow(QStringLiteral("Titkosítás"), m_mode);
    m_caRow = addFileRow(QStringLiteral("CA-fájl"), m_caFile, "bTlsCa");
    m_rows->addRow(QString(), m_verifyHost);
    m_certRow = addFileRow(QStringLiteral("Ügyféltanúsítvány"), m_certFile, "bTlsCert");
    m_keyRow = addFileRow(QStringLiteral("Ügyfélkulcs"), m_keyFile, "bTlsKulcs");

    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] { updateEnabled(); });
    // Called once here so that the enabled rows match the loaded mode before any change of index.
    updateEnabled();
}

TlsSettings TlsSettingsBox::settings() const
{
    // With mode Off, only the mode is set and the other fields keep their defaults.
    TlsSettings tls;
    tls.mode = static_cast<TlsMode>(m_mode->currentIndex());
    if (!tls.enabled())
        return tls;
    // The CA file and the host check are read only for VerifyCa. Under Required they keep their
    // defaults even if the boxes hold text.
    if (tls.mode == TlsMode::VerifyCa) {
        tls.caFile = m_caFile->text().trimmed();
        tls.verifyHost = m_verifyHost->isChecked();
    }
    tls.certFile = m_certFile->text().trimmed();
    tls.keyFile = m_keyFile->text().trimmed();
    return tls;
}

// The box is parented to the group box until addFileRow reparents it into its row.
QLineEdit* TlsSettingsBox::fileBox(const char* name, const QString& text)
{
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(220);
    return box;
}

// Returns the row widget so that updateEnabled can enable the box and its browse button together.
// The label is added separately and stays enabled.
QWidget* TlsSettingsBox::addFileRow(const QString& caption, QLineEdit* box, const char* buttonName)
{
    auto* row = new QWidget(this);
    auto* browse = new QToolButton(row);
    browse->setObjectName(QString::fromLatin1(buttonName));
    browse->setText(QStringLiteral("..."));
    browse->setAccessibleName(caption + QStringLiteral(" tallózása"));
    connect(browse, &QToolButton::clicked, this, [this, caption, box] {
        // The browser opens in the folder of the current path. When it is cancelled the path comes
        // back empty and the box keeps its text.
        const QString path = OpenFileName(
            caption, QStringLiteral("Tanúsítvány és kulcs (*.pem *.crt *.cer *.key);;Minden fájl (*)"),
            QFileInfo(box->text()).path(), this);
        if (!path.isEmpty())
            box->setText(path);
        box->setFocus();
    });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box->setParent(row);
    layout->addWidget(box, 1);
    layout->addWidget(browse);
    auto* label = new QLabel(caption, this);
    // The buddy links the caption to the box for keyboard access.
    label->setBuddy(box);
    m_rows->addRow(label, row);
    return row;
}

void TlsSettingsBox::updateEnabled()
{
    const auto mode = static_cast<TlsMode>(m_mode->currentIndex());
    m_caRow->setEnabled(mode == TlsMode::VerifyCa);
    m_verifyHost->setEnabled(mode == TlsMode::VerifyCa);
    m_certRow->setEnabled(mode != TlsMode::Off);
    m_keyRow->setEnabled(mode != TlsMode::Off);
}

namespace {

class TlsDialog : public DialogFrame
{
public:
    TlsDialog(const TlsSettings& tls, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_Tls"), QStringLiteral("Titkosított kapcsolat"),
                      FrameGeometry::Position, 9, owner),
          m_box(new TlsSettingsBox(tls, this))
    {
        QPushButton* ok = newButton(QStringLiteral("OK"), QStringLiteral("bOK"));
        QPushButton* cancel = newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_box);
        layout->addLayout(ButtonRow({ok, cancel}));
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // The editor keys call the overridden accept(), so keyboard confirmation is checked like
        // the OK button.
        useEditorKeys([this] { accept(); });
    }

    TlsSettings settings() const { return m_box->settings(); }

    void accept() override
    {
        // On refusal the error is shown and the dialog stays open for correction.
        if (const std::optional<QString> refusal = TlsSettingsRefusal(settings())) {
            ErrorBox(*refusal, this);
            return;
        }
        QDialog::accept();
    }

private:
    TlsSettingsBox* m_box;
};

} // namespace

bool EditTlsSettings(TlsSettings& tls, QWidget* owner)
{
    // The dialog edits a copy, so tls changes only on acceptance.
    TlsDialog dialog(tls, owner);
    if (dialog.runModal() != QDialog::Accepted)
        return false;
    tls = dialog.settings();
    return true;
}

QString TlsSummary(const TlsSettings& tls)
{
    // Off and any value outside the enum reach the final return, "TLS: nincs".
    switch (tls.mode) {
    case TlsMode::Off:
        break;
    case TlsMode::Required:
        return QStringLiteral("TLS: kötelező");
    case TlsMode::VerifyCa:
        return tls.verifyHost ? QStringLiteral("TLS: CA és név") : QStringLiteral("TLS: CA");
    }
    return QStringLiteral("TLS: nincs");
}
