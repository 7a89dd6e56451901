/*
 * Provides an edit dialog with the editor keys, OK and Mégsem buttons under the body, and a run
 * method that returns true only when the dialog was accepted. OK and Ctrl+Enter both call ok,
 * which runs save under Guarded and accepts only when save returns true. Mégsem rejects.
 */
#include "ui/editordialog.h"

#include "ui/errorguard.h"

#include <QBoxLayout>
#include <QPushButton>

EditorDialog::EditorDialog(const QString& objectName, const QString& title, int fontSize, QWidget* owner,
                           FrameGeometry geometry)
    : DialogFrame(objectName, title, geometry, fontSize, owner)
{
    // Ctrl+Enter takes the same path as the OK button.
    useEditorKeys([this] { ok(); });
}

QPushButton* EditorDialog::newOkButton(QWidget* parent, const QString& name)
{
    QPushButton* button = newButton(QStringLiteral("OK"), name, parent);
    connect(button, &QPushButton::clicked, this, &EditorDialog::ok);
    return button;
}

QPushButton* EditorDialog::newCancelButton(QWidget* parent, const QString& name)
{
    QPushButton* button = newButton(QStringLiteral("Mégsem"), name, parent);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

bool EditorDialog::run()
{
    return runModal() == QDialog::Accepted;
}

void EditorDialog::ok()
{
    // When save returns false, the dialog stays open for correction.
    Guarded(this, [this] {
        if (save())
            accept();
    });
}

void EditorDialog::layOut(QLayout* body)
{
    // Sets this dialog's top-level layout, so it is meant to be called once per dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(ButtonRow({newOkButton(this), newCancelButton(this)}));
}
