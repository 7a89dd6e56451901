/*
 * Shows the configuration file's path read-only, with buttons to open or delete that file, and a
 * button for the dump action passed in. Both file buttons run their handlers through Guarded with
 * the page as owner, and both act on the path shown in the box.
 */
#include "otherpage.h"

#include "core/paths.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "updwidgets.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

OtherPage::OtherPage(QAction* dump, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsEgyebek"));
    auto* layout = new QVBoxLayout(this);
    // The path is taken once, when the page is built, and the box is read-only, so it stays as
    // shown.
    m_iniPath = new QLineEdit(IniPath(), this);
    m_iniPath->setObjectName(QStringLiteral("eIniHely"));
    m_iniPath->setReadOnly(true);
    auto* label = new QLabel(QStringLiteral("INI állomány helye"), this);
    label->setBuddy(m_iniPath);
    layout->addWidget(label);
    layout->addWidget(m_iniPath);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(QStringLiteral("INI állomány megnyitása"), this);
    open->setObjectName(QStringLiteral("bIniMegnyit"));
    connect(open, &QPushButton::clicked, this, [this] { Guarded(this, [this] { openIni(); }); });
    auto* remove = new QPushButton(QStringLiteral("INI állomány törlése"), this);
    remove->setObjectName(QStringLiteral("bIniTorol"));
    connect(remove, &QPushButton::clicked, this, [this] { Guarded(this, [this] { deleteIni(); }); });
    buttons->addWidget(open);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* dumpRow = new QHBoxLayout;
    dumpRow->addWidget(ActionButton(dump, this));
    dumpRow->addStretch(1);
    layout->addLayout(dumpRow);
    layout->addStretch(1);
}

void OtherPage::openIni()
{
    // The local path becomes a file URL, so OpenUrl hands the file to the desktop's default
    // handler.
    OpenUrl(QUrl::fromLocalFile(m_iniPath->text()).toString());
}

void OtherPage::deleteIni()
{
    // The file is removed only when the question is answered yes; afterwards nothing is shown,
    // whether or not the removal worked.
    if (QuestionBox(QStringLiteral("Valóban töröljem az INI file-t?"), QStringLiteral("Megerősítés"),
                    window()))
        QFile::remove(m_iniPath->text());
}
