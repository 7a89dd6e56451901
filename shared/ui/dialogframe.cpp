/*
 * Serves as the base of the desk's dialogs and runs them with their stored geometry. prepare
 * applies the font size and restores the geometry that FrameGeometry selects from the section. It
 * then installs the key handlers, calls the aboutToShow hook, widens the window to its caption
 * and, for the centred kinds, centres it. Controls that aboutToShow adds are therefore counted
 * when the window is sized. runModal does prepare, ExecDialog and storeGeometry in turn.
 * showModeless ties storeGeometry to finished and deletes the window on close.
 */
#include "ui/dialogframe.h"

#include "core/errors.h"
#include "core/paths.h"
#include "ui/dialogplacement.h"
#include "ui/enterfocus.h"
#include "ui/execdialog.h"
#include "ui/focuscolor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

DialogFrame::DialogFrame(const QString& objectName, const QString& title, FrameGeometry geometry,
                         int fontSize, QWidget* owner)
    : QDialog(owner), m_geometry(geometry), m_fontSize(fontSize)
{
    setObjectName(objectName);
    setWindowTitle(title);
}

void DialogFrame::keepCaptionWhole()
{
    // The caption's width, but no wider than the work area when that is known.
    int width = CaptionWidth(windowTitle());
    if (WorkArea().isValid())
        width = qMin(width, WorkArea().width());
    QLayout* frame = layout();
    // A fixed-size layout overrides any minimum width, so a spacer as wide as the caption minus
    // the margins widens the layout instead; it is added only when the layout is narrower.
    if (frame && frame->sizeConstraint() == QLayout::SetFixedSize) {
        // The layout gives the window its size: make the layout that wide.
        const QMargins margins = frame->contentsMargins();
        if (frame->totalSizeHint().width() < width)
            frame->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                           QSizePolicy::Minimum));
        return;
    }
    if (minimumWidth() < width)
        setMinimumWidth(width);
}

QString DialogFrame::section() const
{
    // The object name without its first character: "Tfrm_X" gives "frm_X".
    return objectName().mid(1);
}

QPushButton* DialogFrame::newButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent ? parent : this);
    button->setObjectName(name);
    // Not auto-default, so Enter in another control does not press it.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* DialogFrame::ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge.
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

int CaptionWidth(const QString& caption)
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // The title bar's icon and buttons take about this much beside the text.
    constexpr int kTitleBarControls = 110;
    // The caption is measured in the bold application font, plus room for the title bar's
    // controls.
    return QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarControls;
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
        RestoreSize(this, section());
        break;
    case FrameGeometry::Centred:
        break;
    }
    if (m_editorKeys) {
        InstallFocusColor(this);
        InstallEnterMovesFocus(this, m_onCtrlEnter);
    }
    // Installed for every frame, with or without the editor keys.
    InstallEnterPressesButton(this);
    aboutToShow();
    keepCaptionWhole();
    if (m_geometry == FrameGeometry::CentredSize || m_geometry == FrameGeometry::Centred) {
        // The font may have changed the size a fixed layout gives the window.
        if (layout())
            layout()->activate();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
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
    // storeGeometry runs on finished, before the close deletes the window.
    connect(this, &QDialog::finished, this, &DialogFrame::storeGeometry);
    prepare();
    show();
}
