#pragma once

#include "ui/connectionentryeditor.h"
#include "ui/connectionrows.h"
#include "ui/dialogframe.h"

#include <QList>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class DataGrid;
class QAction;
class QLabel;
class QToolBar;
class QVBoxLayout;

// What a program's connection list window shows and offers.
struct ConnectionListOptions
{
    QString objectName;
    QString caption;
    QList<ConnectionColumnCaption> columns;
    QList<double> columnFractions;
    QSize size;
    ConnectionEditorTexts editorTexts;
    QString testConnection; // the test's own connection name
    // "Szerkeszt" and "Töröl" beside "Új", a popup menu of the actions, and
    // a double click that edits.
    bool editsAndDeletes = false;
    // A status line "rows / position".
    bool showsPosition = false;
    // Enter moves the focus on, the focused box is light blue.
    bool editorKeys = false;
    // Reads the tested database's version into the row after a test (the
    // open's failure is shown first; its own failure goes to the general
    // display). Empty: the test only opens and closes.
    std::function<QString(QSqlDatabase db)> readVersion;
};

// The connection list window of both programs: a grid of the entries sorted
// by a click on a column header, the tool bar of its actions ("Új", "Teszt",
// "Bezár", and when asked "Szerkeszt", "Töröl"), the entry editor of the
// program. The caller reads rows() when it closed and stores them. The
// connection windows keep the font size 9 whatever the desk's is.
class ConnectionListWindow : public DialogFrame
{
public:
    ConnectionListWindow(const ConnectionListOptions& options, QList<ConnectionRow> rows, QWidget* owner);

    const QList<ConnectionRow>& rows() const { return m_model->rows(); }

protected:
    // For a program's own additions: the tool bar, its "Bezár" action, the
    // window's layout (tool bar, grid, status) and the current row.
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* closeAction() const { return m_close; }
    QVBoxLayout* body() const { return m_body; }
    int currentRowIndex() const;
    const ConnectionRow& row(int at) const { return m_model->row(at); }

private:
    void selectRow(int row);
    void showPosition();
    void newRow();
    void editRow();
    void deleteRow();
    void testRow();

    ConnectionListOptions m_options;
    ConnectionRowModel* m_model;
    DataGrid* m_grid;
    QToolBar* m_toolBar;
    QAction* m_close = nullptr;
    QVBoxLayout* m_body;
    QLabel* m_position = nullptr;
};
