#include "ui/editordialog.h"

#include "ui/dialogplacement.h"
#include "ui/enterfocus.h"
#include "ui/errorguard.h"
#include "ui/execdialog.h"
#include "ui/focuscolor.h"

#include <QPushButton>

EditorDialog::EditorDialog(const QString& objectName, const QString& title, const QString& section,
                           int fontSize, QWidget* owner)
    : QDialog(owner), m_section(section), m_fontSize(fontSize)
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
    ApplyFontSize(this, m_fontSize);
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
