#pragma once

#include "core/tlssettings.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

// The TLS part of a connection's settings: the mode, the CA file that
// verifies the server's certificate, whether that certificate must also name
// the host, and an optional client certificate with its key. Used by the
// entry editors of both programs and by the maintenance tool's connection.
class TlsSettingsBox : public QGroupBox
{
public:
    explicit TlsSettingsBox(const TlsSettings& tls, QWidget* parent);

    TlsSettings settings() const;

private:
    QLineEdit* fileBox(const char* name, const QString& text);
    // The box with its browse button, as one row of the form.
    QWidget* addFileRow(const QString& caption, QLineEdit* box, const char* buttonName);
    void updateEnabled();

    QComboBox* m_mode;
    QCheckBox* m_verifyHost;
    QLineEdit* m_caFile;
    QLineEdit* m_certFile;
    QLineEdit* m_keyFile;
    QFormLayout* m_rows;
    QWidget* m_caRow;
    QWidget* m_certRow;
    QWidget* m_keyRow;
};

// The TLS settings on their own in a small dialog (window Tfrm_Tls): true
// with the edited settings on OK, when they are usable; unchanged otherwise.
bool EditTlsSettings(TlsSettings& tls, QWidget* owner);

// A few words on the settings for a button or a label ("TLS: nincs", ...).
QString TlsSummary(const TlsSettings& tls);
