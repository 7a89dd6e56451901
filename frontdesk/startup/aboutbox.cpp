/*
 * Shows the modal about box: the product picture on top, and below it the version, the program's
 * name, a contact heading with the contact lines, and an OK button. Everything is laid out in a
 * fixed-size box.
 */
#include "common/programinfo.h"
#include "startup/startupwindows.h"
#include "ui/dialogframe.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label's own font is copied and made bold, so the size set on the dialog is kept.
QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

void ShowAboutBox(QWidget* owner, int fontSize)
{
    DialogFrame box(QStringLiteral("Tfrm_Nevjegy"), QStringLiteral("Névjegy"), FrameGeometry::Centred,
                    fontSize, owner);
    auto* layout = new QVBoxLayout(&box);
    // As wide as the picture, as high as the text needs at the desk's font.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Only the bottom gets a margin, so the picture reaches the box's edges.
    layout->setContentsMargins(0, 0, 0, 8);
    auto* picture = new QLabel(&box);
    picture->setPixmap(ProductPicture());
    layout->addWidget(picture);

    auto* panel = new QVBoxLayout;
    panel->setContentsMargins(12, 4, 12, 0);
    QLabel* version = BoldLabel(QStringLiteral("Ovix.Net\nV") + ProgramVersion(), &box);
    version->setObjectName(QStringLiteral("lblVerzio"));
    version->setAlignment(Qt::AlignRight);
    panel->addWidget(version);
    panel->addWidget(BoldLabel(QStringLiteral("Ovix.Net beléptető rendszer"), &box));
    panel->addWidget(BoldLabel(QStringLiteral("Elérhetőség"), &box));
    // The contact lines are shown one per line in a single label.
    panel->addWidget(new QLabel(ContactLines().join(QLatin1Char('\n')), &box));
    QPushButton* ok = box.newButton(QStringLiteral("OK"), QStringLiteral("OKBtn"));
    ok->setDefault(true);
    // OK accepts the dialog, and it is also the default button for Enter.
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    panel->addWidget(ok, 0, Qt::AlignRight);
    layout->addLayout(panel);
    // Every widget has the box as its parent, so they are all destroyed with it when the function
    // returns.
    box.runModal();
}
