#include "editordialog.h"

#include "dialogplacement.h"
#include "enterfocus.h"
#include "errorguard.h"
#include "execdialog.h"
#include "focuscolor.h"
#include "runstate.h"

#include <QPushButton>

EditorDialog::EditorDialog(const QString& objectName, const QString& title, const QString& section,
                           QWidget* owner)
    : QDialog(owner), m_section(section)
{
    setObjectName(objectName);
    setWindowTitle(title);
}

QPushButton* EditorDialog::newOkButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(QStringLiteral("OK"), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &EditorDialog::ok);
    return button;
}

QPushButton* EditorDialog::newCancelButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(QStringLiteral("Mégsem"), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

bool EditorDialog::run()
{
    ApplyFontSize(this, Beall().FontSize);
    RestorePos(this, m_section);
    InstallFocusColor(this);
    InstallEnterMovesFocus(this, [this] { ok(); });
    const int result = ExecDialog(this);
    StorePos(this, m_section);
    return result == QDialog::Accepted;
}

void EditorDialog::ok()
{
    Guarded(this, [this] {
        if (save())
            accept();
    });
}
