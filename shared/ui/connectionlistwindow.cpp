/*
 * Shows a program's connection list as a sortable grid with a tool bar of actions and, when asked,
 * a popup menu and a position line. The rows live in a ConnectionRowModel owned by the window.
 * newRow, editRow and deleteRow change them through that model, and testRow opens the current
 * entry on the test connection and may write a version back. Changes of the current row go through
 * selectRow or the selection model, so the position line follows them.
 */
#include "ui/connectionlistwindow.h"

#include "ui/connectiontest.h"
#include "ui/datagrid.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/windowaction.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

ConnectionListWindow::ConnectionListWindow(const ConnectionListOptions& options, QList<ConnectionRow> rows,
                                           QWidget* owner)
    : DialogFrame(options.objectName, options.caption, FrameGeometry::Bounds, 9, owner), m_options(options),
      m_model(new ConnectionRowModel(std::move(rows), options.columns, this)), m_grid(new DataGrid(this)),
      m_toolBar(new QToolBar(this)), m_body(new QVBoxLayout(this))
{
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    HighlightColumn(m_grid, 0);
    SetColumnFractions(m_grid, options.columnFractions, WidthRounding::HalfEven, 44);

    // This list gives the tool bar and popup order, and a nullptr stands for a separator. "Bezár"
    // is made before "Teszt" but listed after it.
    QList<QAction*> order{AddWindowAction(this, "aUj", QStringLiteral("Új"), QKeySequence(Qt::Key_Insert),
                                          [this] { newRow(); })};
    if (options.editsAndDeletes) {
        order << AddWindowAction(this, "aSzerkeszt", QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2),
                                 [this] { editRow(); })
              << AddWindowAction(this, "aTorol", QStringLiteral("Töröl"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteRow(); })
              << nullptr;
    }
    m_close = AddWindowAction(this, "aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape),
                              [this] { reject(); });
    order << AddWindowAction(this, "aTeszt", QStringLiteral("Teszt"), QKeySequence(Qt::CTRL | Qt::Key_T),
                             [this] { testRow(); })
          << nullptr << m_close;

    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* popup = options.editsAndDeletes ? new QMenu(this) : nullptr;
    for (QAction* a : order) {
        if (a)
            m_toolBar->addAction(a);
        else
            m_toolBar->addSeparator();
        // The popup gets every entry too, separators included, so both show the same order.
        if (popup && a)
            popup->addAction(a);
        else if (popup)
            popup->addSeparator();
    }
    if (popup) {
        popup->setObjectName(QStringLiteral("PopupMenu1"));
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this,
                [this, popup](const QPoint& at) { popup->exec(m_grid->viewport()->mapToGlobal(at)); });
        connect(m_grid, &QAbstractItemView::doubleClicked, this,
                [this] { Guarded(this, [this] { editRow(); }); });
    }
    // Sorting resets the model, which drops the view's current row, so row 0 is selected again and
    // the sorted column is highlighted.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_model->sortBySection(column);
        HighlightColumn(m_grid, column);
        selectRow(0);
    });

    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_body->addWidget(m_toolBar);
    m_body->addWidget(m_grid);
    if (options.showsPosition) {
        m_position = new QLabel(this);
        m_position->setObjectName(QStringLiteral("lPozicio"));
        auto* status = new QStatusBar(this);
        status->addWidget(m_position);
        m_body->addWidget(status);
        // Appending a row changes the count shown even before the new row is selected.
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { showPosition(); });
    }

    resize(options.size);
    selectRow(0);
    // Connected after setModel, which gives the grid the selection model this signal comes from.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showPosition(); });
    m_grid->setFocus();
    if (options.editorKeys)
        useEditorKeys();
}

int ConnectionListWindow::currentRowIndex() const
{
    return m_grid->currentRowIndex();
}

void ConnectionListWindow::selectRow(int row)
{
    m_grid->setCurrentRow(row);
    showPosition();
}

void ConnectionListWindow::showPosition()
{
    // With 5 rows and the third current the text is "5 / 3": the count first, then the one-based
    // position.
    if (m_position)
        m_position->setText(
            QStringLiteral("%1 / %2").arg(m_model->rowCount()).arg(m_grid->currentRowIndex() + 1));
}

void ConnectionListWindow::newRow()
{
    ConnectionRow row;
    // A new row starts from ConnectionRow's defaults, port 3306, and is appended at the end rather
    // than in sorted place, then selected.
    if (EditConnectionRow(row, this, m_options.editorTexts))
        selectRow(m_model->appendRow(row));
}

void ConnectionListWindow::editRow()
{
    const int at = currentRowIndex();
    if (at < 0)
        return;
    ConnectionRow row = m_model->row(at);
    // The editor works on a copy, and the model changes only when it is accepted.
    if (EditConnectionRow(row, this, m_options.editorTexts))
        m_model->setRow(at, row);
}

void ConnectionListWindow::deleteRow()
{
    const int at = currentRowIndex();
    if (at < 0)
        return;
    if (!QuestionBox(QStringLiteral("Valóban töröljem az adatbázist a listából?"),
                     QStringLiteral("Megerősítés"), this))
        return;
    m_model->removeRowAt(at);
    // The same position stays selected, or the new last row when the last was deleted: deleting
    // row 2 of 3 selects row 1.
    selectRow(qMin(at, m_model->rowCount() - 1));
}

void ConnectionListWindow::testRow()
{
    const int at = currentRowIndex();
    if (at < 0)
        return;
    ConnectionRow row = m_model->row(at);
    // Declared before the open, the closer lives until the method ends, past the version read.
    ConnectionCloser closer(m_options.testConnection);
    const std::optional<QString> error = TryOpenConnection(row.params(), m_options.testConnection);
    if (error)
        ErrorBox(QStringLiteral("Hiba: ") + *error, this);
    // The version is read whether or not the open succeeded, after any failure has been shown. An
    // empty version leaves the row as it was.
    if (m_options.readVersion) {
        const QString version =
            m_options.readVersion(QSqlDatabase::database(m_options.testConnection, false));
        if (!version.isEmpty()) {
            row.verzio = version;
            m_model->setRow(at, row);
        }
    }
    // Success is reported last, after any version has reached the grid.
    if (!error)
        InfoBox(QStringLiteral("Kapcsolat vizsgálata sikeres"), this);
}
