/*
 * Lays out the version upgrade page: the database's current version and the package's version as
 * bold values, then buttons driven by the examine and run actions the window passes in, then the
 * script editor, which takes the spare height.
 */
#include "upgradepage.h"

#include "updconnection.h"
#include "updwidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

UpgradePage::UpgradePage(QAction* examine, QAction* run, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsVerzio"));
    auto* layout = new QVBoxLayout(this);
    auto* versions = new QFormLayout;
    // Starts empty until setDatabaseVersion sets it.
    m_currentVersion = BoldValue(QString(), "lVerzioAdatbazis", this);
    versions->addRow(QStringLiteral("Adatbázis jelenlegi verzió"), m_currentVersion);
    versions->addRow(QStringLiteral("Verzióváltó csomag verzió"),
                     BoldValue(ReleaseVersion(), "lVerzioCsomag", this));
    layout->addLayout(versions);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton(examine, this));
    buttons->addWidget(ActionButton(run, this));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_editor = NewScriptEditor("mVerzio", this);
    // Stretch 1 gives the editor all the height the rows above leave free.
    layout->addWidget(m_editor, 1);
}

void UpgradePage::setDatabaseVersion(const QString& version)
{
    m_currentVersion->setText(version);
}
