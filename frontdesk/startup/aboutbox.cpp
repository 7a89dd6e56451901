#include "common/programinfo.h"
#include "startup/startupwindows.h"
#include "ui/execdialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

void ShowAboutBox(QWidget* owner, int fontSize)
{
    QDialog box(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName(QStringLiteral("Tfrm_Nevjegy"));
    box.setWindowTitle(QStringLiteral("Névjegy"));
    QFont font = box.font();
    font.setPointSize(fontSize > 0 ? fontSize : 9);
    box.setFont(font);

    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* picture = new QLabel(&box);
    picture->setPixmap(ProductPicture());
    layout->addWidget(picture);

    auto* panel = new QVBoxLayout;
    panel->setContentsMargins(12, 4, 12, 0);
    auto* version = new QLabel(QStringLiteral("Ovix.Net\nV") + ProgramVersion(), &box);
    version->setObjectName(QStringLiteral("lblVerzio"));
    version->setAlignment(Qt::AlignRight);
    QFont bold = font;
    bold.setBold(true);
    version->setFont(bold);
    panel->addWidget(version);
    auto* heading = new QLabel(QStringLiteral("Ovix.Net beléptető rendszer"), &box);
    heading->setFont(bold);
    panel->addWidget(heading);
    auto* contactHeading = new QLabel(QStringLiteral("Elérhetőség"), &box);
    contactHeading->setFont(bold);
    panel->addWidget(contactHeading);
    panel->addWidget(new QLabel(ContactLines().join(QLatin1Char('\n')), &box));
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    panel->addWidget(ok, 0, Qt::AlignRight);
    layout->addLayout(panel);

    box.setFixedWidth(600);
    box.adjustSize();
    box.setFixedSize(box.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    ExecDialog(&box);
}
