#pragma once

#include "core/dataset.h"
#include "ui/dialogframe.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DataGrid;
class FieldColumnsModel;
class GridRowSync;
class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class SearchHandOff;

struct ListColumn
{
    QString field;
    QString caption;
    double fraction = 0;
    // A text read whole, such as a code (numbers and dates always are).
    bool whole = false;
};

struct ListWindowSpec
{
    QString objectName; // Tfrm_...; its place is kept under frm_...
    QString title;      // window caption
    QString caption;    // bold text of the title panel
    QString keyField;   // first column of the query
    QString sortField;  // sort column at the start
    QStringList sql;    // the query as lines
    QList<ListColumn> columns;
    QString tabCaption = {}; // a window whose grid sits on one tab names it here
    int fontSize = 0;        // the desk's font size, applied when shown
    // A list too large to read whole is read a window at a time (see
    // DataSet::setWindowed); the fields that tell rows apart besides the key.
    bool windowed = false;
    QStringList uniqueFields = {};
    // The Qt connection the query runs on; empty: the program's main one.
    QString connectionName = {};
};

// The list-window pattern of the desk: a title panel with the search box at
// its left and a bold right-aligned caption, a tool bar whose actions are
// also in the grid's pop-up menu, a read-only whole-row grid with the sort
// column highlighted, and the record position in the status bar. A title
// click sorts by that column; typing in the search box locates on the sort
// column (a window that filters overrides search()); Page Up/Down and the
// arrows hand the focus from the box to the grid, a letter or digit typed
// in the grid hands it back. The frame keeps position and size and applies
// the font size; runModal() shows the window.
class ListWindow : public DialogFrame
{
    Q_OBJECT

public:
    explicit ListWindow(const ListWindowSpec& spec, QWidget* owner = nullptr);

    DataSet& data() { return m_data; }
    const DataSet& data() const { return m_data; }
    DataGrid* grid() const { return m_grid; }
    QLineEdit* searchBox() const { return m_search; }
    FieldColumnsModel* columns() const { return m_columns; }
    QString sortField() const { return m_sortField; }
    QString statusText() const;

    // An action on the tool bar and in the pop-up menu; an empty name adds a
    // separator to both.
    QAction* addListAction(const QString& name, const QString& caption, const QKeySequence& key,
                           std::function<void()> handler);
    void addSeparator();
    // "Bezár" (Esc): closes the window as cancelled.
    void addCloseAction();

    // Opens the query and shows its first row.
    void openList();
    // The same for a text just typed: a windowed list shows its rows when
    // they come, while typing goes on.
    void openListTyped();
    // Reopens and stays on the same key.
    void refreshList();
    // The current row's key, 0 when the list is empty.
    int currentKey() const;
    // False (and no move) when the key is not listed.
    bool moveToKey(int key);
    void moveToRow(int row);

protected:
    // Hides idle separators, applies the font size to the search box and
    // puts the focus there.
    void aboutToShow() override;
    // The search box changed: locate on the sort column by default.
    virtual void search(const QString& text);
    // A title click on the column of `field`.
    virtual void sortBy(const QString& field);
    // Double click on a row.
    virtual void rowActivated() {}
    // The ORDER BY a title click on the column of `field` puts in the query.
    virtual QString sortOrder(const QString& field) const { return field; }
    // Another row became the current one (moved to or shown).
    virtual void currentRowChanged() {}

    QHBoxLayout* titleLayout() const { return m_titleLayout; }
    void setGridModel(QAbstractItemModel* model);
    // Shows the data set's current row in the grid and the status bar.
    void showCurrentRow();
    // Whether Enter in the search box hands the focus to the grid.
    void setEnterLeavesSearch(bool on);
    // Whether clicking into the search box selects its text.
    void setSelectSearchOnEntry(bool on);
    void setSortField(const QString& field);

private:
    void hideIdleSeparators();

    ListWindowSpec m_spec;
    DataSet m_data;
    QString m_sortField;

    FieldColumnsModel* m_columns;
    QToolBar* m_toolBar;
    QMenu* m_popup;
    QHBoxLayout* m_titleLayout;
    QLineEdit* m_search;
    QLabel* m_caption;
    DataGrid* m_grid;
    QLabel* m_position;
    GridRowSync* m_sync;
    SearchHandOff* m_handOff = nullptr;
};
