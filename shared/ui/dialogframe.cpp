#include "ui/dialogframe.h"

#include "core/errors.h"
#include "ui/dialogplacement.h"
#include "ui/enterfocus.h"
#include "ui/execdialog.h"
#include "ui/focuscolor.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

DialogFrame::DialogFrame(const QString& objectName, const QString& title, FrameGeometry geometry,
                         int fontSize, QWidget* owner)
    : QDialog(owner), m_geometry(geometry), m_fontSize(fontSize)
{
    setObjectName(objectName);
    setWindowTitle(title);
}

QString DialogFrame::section() const
{
    return objectName().mid(1);
}

QPushButton* DialogFrame::newButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent ? parent : this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* DialogFrame::ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

void DialogFrame::useEditorKeys(std::function<void()> onCtrlEnter)
{
    m_editorKeys = true;
    m_onCtrlEnter = std::move(onCtrlEnter);
}

void DialogFrame::prepare()
{
    ApplyFontSize(this, m_fontSize);
    switch (m_geometry) {
    case FrameGeometry::Position:
        RestorePos(this, section());
        break;
    case FrameGeometry::Bounds:
        RestoreBounds(this, section());
        break;
    case FrameGeometry::CentredSize:
    case FrameGeometry::Centred:
        if (m_geometry == FrameGeometry::CentredSize)
            RestoreSize(this, section());
        // The font may have changed the size a fixed layout gives the window.
        if (layout())
            layout()->activate();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        break;
    }
    if (m_editorKeys) {
        InstallFocusColor(this);
        InstallEnterMovesFocus(this, m_onCtrlEnter);
    }
    InstallEnterPressesButton(this);
    aboutToShow();
}

void DialogFrame::storeGeometry()
{
    // A configuration file that cannot be written costs only the geometry.
    try {
        if (m_geometry == FrameGeometry::Position)
            StorePos(this, section());
        else if (m_geometry != FrameGeometry::Centred)
            StoreBounds(this, section());
    } catch (const OvixError&) {
    }
}

int DialogFrame::runModal()
{
    prepare();
    const int result = ExecDialog(this);
    storeGeometry();
    return result;
}

void DialogFrame::showModeless()
{
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QDialog::finished, this, &DialogFrame::storeGeometry);
    prepare();
    show();
}
