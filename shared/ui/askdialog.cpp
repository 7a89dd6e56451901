/*
 * Asks the operator for one line of text through a modal dialog reached via a seam, so AskText can
 * be answered without showing a window. The seam's default target runs AskTextDialog and returns
 * its text only when the dialog is accepted. The dialog sizes its controls in dialog units taken
 * from its font, then centres itself on its owner's screen or on the primary screen.
 */
#include "ui/askdialog.h"

#include "ui/dialogunits.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kMaxTextLength = 255;

std::optional<QString> ShowAskTextDialog(const AskTextRequest& request)
{
    AskTextDialog dialog(request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

} // namespace

Seam<std::optional<QString>(const AskTextRequest&)>& AskTextSeam()
{
    // Built on first use with the dialog as its target; every call returns this same instance.
    static Seam<std::optional<QString>(const AskTextRequest&)> seam(ShowAskTextDialog);
    return seam;
}

bool AskText(const QString& caption, const QString& prompt, const QString& editMask, QString& text,
             QWidget* owner)
{
    const std::optional<QString> answer = AskTextSeam()({caption, prompt, editMask, text, owner});
    // On cancel the caller's text is left as it was; only an answer overwrites it.
    if (!answer)
        return false;
    text = *answer;
    return true;
}

AskTextDialog::AskTextDialog(const AskTextRequest& request)
    : QDialog(request.owner), m_prompt(new QLabel(request.prompt, this)), m_edit(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setWindowTitle(request.caption);
    m_prompt->setWordWrap(true);
    m_edit->setInputMask(request.editMask);
    m_edit->setMaxLength(kMaxTextLength);
    m_edit->setText(request.text);
    // The starting text is selected so that typing replaces it.
    m_edit->selectAll();
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    layOut();
    centreOnScreen();
    m_edit->setFocus();
}

QString AskTextDialog::text() const
{
    return m_edit->text();
}

void AskTextDialog::layOut()
{
    const DialogUnits du(font());
    const int left = du.x(8);
    const int width = du.x(164);

    m_prompt->setMaximumWidth(width);
    m_prompt->move(left, du.y(8));
    m_prompt->resize(width, m_prompt->heightForWidth(width));

    // bottom() is the last pixel row, so +1 gives the first free row; the gaps of 5 and 15 are in
    // pixels, not dialog units.
    const int editTop = m_prompt->geometry().bottom() + 1 + 5;
    m_edit->setGeometry(left, editTop, width, m_edit->sizeHint().height());

    const int buttonTop = m_edit->geometry().bottom() + 1 + 15;
    const QSize buttonSize(du.x(50), du.y(14));
    m_ok->setGeometry(QRect(QPoint(du.x(38), buttonTop), buttonSize));
    m_cancel->setGeometry(QRect(QPoint(du.x(92), buttonTop), buttonSize));

    // The size is fixed: 180 units wide, and tall enough for the buttons plus a 13-pixel gap below
    // them.
    setFixedSize(du.x(180), buttonTop + buttonSize.height() + 13);
}

void AskTextDialog::centreOnScreen()
{
    // Uses the owner's screen when there is an owner; with no screen at all the dialog stays where
    // it is.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
