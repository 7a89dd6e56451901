#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// The keys between a search box and the grids it searches: Page Up, Page
// Down and the arrows in the box move the focus to the first grid; a digit
// or a letter typed in a grid moves it into the box with that character as
// the new search text (the same character again searches again).
class SearchHandOff : public QObject
{
    Q_OBJECT

public:
    using Search = std::function<void(const QString&)>;

    // `search` runs when the typed character equals the box's text, since the
    // box then reports no change.
    SearchHandOff(QLineEdit* box, QWidget* grid, Search search);

    void addGrid(QWidget* grid);
    // Whether a plain Enter in the box moves to the grid as well.
    void setEnterLeavesBox(bool on) { m_enterLeavesBox = on; }
    // Whether clicking into the box selects its text, as Tab does, so the
    // next search replaces it.
    void setSelectOnEntry(bool on) { m_selectOnEntry = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool boxKey(QEvent* event);
    bool gridKey(QEvent* event);

    QLineEdit* m_box;
    QWidget* m_grid;
    Search m_search;
    bool m_enterLeavesBox = false;
    bool m_selectOnEntry = false;
};
