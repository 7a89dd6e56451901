/*
 * Filters the key and focus events of a search box and of the grids it searches. In the box, arrow
 * keys, Page Up and Page Down (and a plain Enter, when enabled) move the focus to the first grid.
 * A letter or digit typed in a grid moves the focus back into the box and becomes the search text.
 * The filter is parented to the box, so it lives as long as the box does.
 */
#include "ui/searchhandoff.h"

#include "ui/errorguard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// The character a key typed in a grid puts into the search box: a digit, a
// letter a-z or a Hungarian accented letter, lower-cased; empty otherwise.
QString SearchCharacter(const QString& typed)
{
    const QString ch = typed.toLower();
    if (ch.size() != 1)
        return QString();
    const QChar c = ch.at(0);
    // For example, "É" lowers to "é" and is accepted from the accented list, while "ß" or "-" give
    // empty text, so the grid handles that key itself.
    const bool plain =
        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    return plain || QStringLiteral("áéíóőöúűü").contains(c) ? ch : QString();
}

} // namespace

SearchHandOff::SearchHandOff(QLineEdit* box, QWidget* grid, Search search)
    : QObject(box), m_box(box), m_grid(grid), m_search(std::move(search))
{
    m_box->installEventFilter(this);
    addGrid(grid);
}

void SearchHandOff::addGrid(QWidget* grid)
{
    grid->installEventFilter(this);
}

bool SearchHandOff::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::FocusIn && m_selectOnEntry &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        // After the click itself, which would place the caret.
        QTimer::singleShot(0, m_box, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    return watched == m_box ? boxKey(event) : gridKey(event);
}

bool SearchHandOff::boxKey(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool move = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
                      key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                      (enter && m_enterLeavesBox && key->modifiers() == Qt::NoModifier);
    if (!move)
        return false;
    // Claim the key before a shortcut of the window can take it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    m_grid->setFocus();
    return true;
}

bool SearchHandOff::gridKey(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl and Alt combinations stay with the grid's own shortcuts; only a real key press moves
    // the focus.
    if (event->type() != QEvent::KeyPress || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString ch = SearchCharacter(key->text());
    if (ch.isEmpty())
        return false;
    m_box->setFocus();
    // Setting the same text again reports no change, so the search runs directly; Guarded keeps an
    // exception from the search out of Qt's event handling.
    if (m_box->text() == ch)
        Guarded(m_box->window(), [&] { m_search(ch); });
    else
        m_box->setText(ch);
    // The caret goes after the typed character, so further typing extends the search text.
    m_box->setCursorPosition(int(ch.size()));
    return true;
}
