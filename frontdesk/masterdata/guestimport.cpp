/*
 * Runs the "Névsor import" dialog. The operator types a card prefix and opens a text file whose
 * lines are guest names, and ImportGuestNames stores one guest per line. The file's bytes are
 * decoded as UTF-8 or CP1250 and its line ends normalised, then the number stored is reported. A
 * bad prefix, an unreadable file or a refused line is thrown out of ImportFile into the Guarded
 * call around the button's handler.
 */
#include "common/runstate.h"
#include "core/codec.h"
#include "core/errors.h"
#include "masterdata/guestimportstore.h"
#include "masterdata/masterdatawindows.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void ImportFile(QWidget* owner, const QString& prefix)
{
    CheckCardPrefix(prefix); // before the operator picks a file
    const QString path = OpenFileName(
        QStringLiteral("Import file választása"),
        QStringLiteral("Szöveges file-ok (*.txt *.csv *.tsv *.tab);;Minden file (*.*)"), QString(), owner);
    // A cancelled file dialog gives an empty path, which ends the import without a message.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OvixError(QStringLiteral("A file nem olvasható: %1").arg(path));
    QString text = DecodeUtf8OrCp1250(file.readAll());
    // Removing every \r first turns \r\n endings into \n, so no line keeps a trailing \r. A final
    // newline leaves an empty last line, which the store skips as blank.
    const QStringList lines = text.remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    const int count = ImportGuestNames(prefix, lines);
    InfoBox(QString::number(count) + QStringLiteral(" ügyfél betöltése kész."), owner);
}

} // namespace

// The window of the list import.
void ImportGuestList(QWidget* owner)
{
    DialogFrame dialog(QStringLiteral("Tfrm_UgyfelBetolt"), QStringLiteral("Névsor import"),
                       FrameGeometry::Position, Beall().FontSize, owner);

    auto* prefixLabel = new QLabel(QStringLiteral("Vonalkód prefix (2 számjegy)"), &dialog);
    auto* prefix = new QLineEdit(&dialog);
    prefix->setObjectName(QStringLiteral("Edit1"));
    prefix->setFixedWidth(60);
    prefixLabel->setBuddy(prefix);

    auto* group = new QGroupBox(QStringLiteral("Névsor betöltés"), &dialog);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* hint = new QLabel(
        QStringLiteral("A file minden sora csak egy nevet tartalmazzon. A vonalkódot a program generálja."),
        group);
    hint->setWordWrap(true);
    QPushButton* open = dialog.newButton(QStringLiteral("File megnyitása"), QStringLiteral("Button1"), group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(hint);
    groupLayout->addWidget(open, 0, Qt::AlignLeft);

    QPushButton* close = dialog.newButton(QStringLiteral("Bezár"), QStringLiteral("Button2"));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(open, &QPushButton::clicked, &dialog,
                     [&] { Guarded(&dialog, [&] { ImportFile(&dialog, prefix->text()); }); });

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(prefixLabel);
    layout->addWidget(prefix);
    layout->addWidget(group);
    layout->addLayout(DialogFrame::ButtonRow({close}));
    dialog.resize(380, 200);

    prefix->setFocus();
    dialog.runModal();
}
