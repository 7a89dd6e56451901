/*
 * Runs an administrator's free SQL window: an editor page, a result grid page, and a progress bar
 * for scripts. Each run checks the editor text in turn. A first line starting with "table" opens
 * that table for in-place editing through TableEditModel; a SELECT or SHOW text opens as a result;
 * anything else runs as a script until the first error. The grid shows one DataSet at a time,
 * m_query for results or m_table for an edited table. m_shown points at the one on screen, so
 * export, copy and the position label act on it.
 */
#include "admin/adminwindows.h"
#include "admin/sqlstore.h"
#include "common/rights.h"
#include "core/dataset.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/scriptfile.h"
#include "core/sqlexec.h"
#include "export/exportwindows.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/sqleditor.h"
#include "ui/windowaction.h"
#include "writers/tablesource.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSqlQueryModel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>
#include <memory>

namespace {

// Width in pixels that setColumnWidths gives every column, or caps wider columns at.
constexpr int kColumnWidth = 100;

// The opened table as the grid edits it: a changed cell goes straight into
// the database table, then the rows are read again.
class TableEditModel : public QIdentityProxyModel
{
public:
    // The proxy keeps a reference to the DataSet, so the window deletes the old proxy before it
    // reopens m_table.
    TableEditModel(DataSet& table, EditedTable edited, QWidget* window)
        : QIdentityProxyModel(window), m_table(table), m_edited(std::move(edited)), m_window(window)
    {
        setSourceModel(table.model());
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Every cell is offered for editing, whatever the source model allows.
        return QIdentityProxyModel::flags(index) | Qt::ItemIsEditable;
    }

    // Cells are edited as the server's text, whatever the column's type.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::EditRole)
            return SqlValueText(QIdentityProxyModel::data(index, Qt::EditRole));
        return QIdentityProxyModel::data(index, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        const QString text = SqlValueText(value);
        const QVariant before = QIdentityProxyModel::data(index, Qt::EditRole);
        // An unchanged text is not written. A NULL cell counts as unchanged when the new text is
        // empty, so entering and leaving a NULL cell stores nothing.
        if (before.isNull() ? text.isEmpty() : SqlValueText(before) == text)
            return false;
        bool written = false;
        Guarded(m_window, [&] {
            QList<QVariant> row;
            // The row's current values, every column in order, let WriteTableCell find the row by
            // its key columns.
            for (int column = 0; column < m_table.fieldCount(); ++column)
                row << m_table.value(index.row(), column);
            WriteTableCell(m_edited, row, index.column(), text);
            // written is set only after WriteTableCell returns, so a throw leaves it false and no
            // reread is queued.
            written = true;
        });
        if (written) {
            // The grid's editor is still being closed: read the rows after it.
            QMetaObject::invokeMethod(
                this,
                [this, row = index.row()] {
                    // The row index is set again so the same row stays current through the
                    // refresh. rowsReread then lets the window move the grid's cursor.
                    m_table.setCurrentRow(row);
                    Guarded(m_window, [this] { m_table.refresh(); });
                    rowsReread();
                },
                Qt::QueuedConnection);
        }
        // Returning true does not change the source model itself; the new value appears only
        // through the queued reread.
        return written;
    }

    // SqlWindow sets this to move the grid's current cell after a reread; by default it does
    // nothing.
    std::function<void()> rowsReread = [] {};

private:
    DataSet& m_table;
    EditedTable m_edited;
    QWidget* m_window;
};

// Cells as the desk's grids and exports write them: dates yyyy.MM.dd,
// times hh:mm:ss, a decimal comma.
class DeskTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The locale is ignored, so FieldText alone decides the text.
    QString displayText(const QVariant& value, const QLocale&) const override { return FieldText(value); }
};

class SqlWindow : public DialogFrame
{
public:
    explicit SqlWindow(QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_SQL"), QStringLiteral("SQL lekérdezés"), FrameGeometry::Bounds,
                      Beall().FontSize, owner),
          m_editor(new QsciScintilla(this)), m_grid(new QTableView(this)), m_pages(new QTabWidget(this)),
          m_progress(new QProgressBar(this)), m_status(new QStatusBar(this))
    {
        m_editor->setObjectName(QStringLiteral("SynEdit1"));
        SetUpSqlEditor(m_editor, QColor(0xE1, 0xF0, 0xFF), 3);
        m_editor->setTabWidth(2);
        m_editor->setSelectionBackgroundColor(Qt::lightGray);
        m_grid->setObjectName(QStringLiteral("DBGrid1"));
        m_grid->setItemDelegate(new DeskTextDelegate(m_grid));
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        m_pages->addTab(m_editor, QStringLiteral("SQL"));
        m_pages->addTab(m_grid, QStringLiteral("Eredmény"));
        m_progress->setObjectName(QStringLiteral("ProgressBar1"));
        // The bar stays hidden except while a script runs.
        m_progress->hide();
        m_status->setObjectName(QStringLiteral("StatusBar1"));
        m_status->setSizeGripEnabled(false);
        m_position = new QLabel(m_status);
        m_position->setObjectName(QStringLiteral("StatusPanel0"));
        m_status->addWidget(m_position);

        QAction* aUj = AddWindowAction(this, "aUj", QStringLiteral("Új SQL file"),
                                       QKeySequence(Qt::CTRL | Qt::Key_N), [this] { m_editor->clear(); });
        QAction* aMegnyit = AddWindowAction(this, "aMegnyit", QStringLiteral("Megnyit"),
                                            QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openFile(); });
        QAction* aMent = AddWindowAction(this, "aMent", QStringLiteral("Mentés"),
                                         QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveFile(); });
        m_aExport =
            AddWindowAction(this, "aExport", QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_E),
                            [this] { ExportDataSet(this, *m_shown, QString()); });
        m_aMasol = AddWindowAction(this, "aMasol", QStringLiteral("Másol"), QKeySequence(Qt::Key_F3),
                                   [this] { copyResult(); });
        QAction* aFuttat = AddWindowAction(this, "aFuttat", QStringLiteral("Futtat"),
                                           QKeySequence(Qt::Key_F5), [this] { run(); });
        // These three shortcuts replace the single F5 given above, so F5, Ctrl+Return and the
        // keypad's Ctrl+Enter all run.
        aFuttat->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                               QKeySequence(Qt::CTRL | Qt::Key_Enter)});
        QAction* aEredmeny = AddWindowAction(this, "aEredmeny", QStringLiteral("Eredmény"),
                                             QKeySequence(Qt::Key_F9), [this] { openResult(); });
        AddWindowAction(this, "aTab", QStringLiteral("Tab"), QKeySequence(Qt::CTRL | Qt::Key_Tab),
                        [this] { m_pages->setCurrentIndex(1 - m_pages->currentIndex()); });
        QAction* aBezar =
            AddWindowAction(this, "aBezar", QStringLiteral("Bezár"), QKeySequence(), [this] { reject(); });
        // Export and copy stay off until showResult shows an open data set.
        m_aExport->setEnabled(false);
        m_aMasol->setEnabled(false);

        auto* menuBar = new QMenuBar(this);
        menuBar->setObjectName(QStringLiteral("MainMenu1"));
        QMenu* file = menuBar->addMenu(QStringLiteral("Fájl"));
        file->addActions({aUj, aMegnyit, aMent, m_aExport, aBezar});
        menuBar->addMenu(QStringLiteral("SQL"))->addAction(aFuttat);

        auto* toolBar = new QToolBar(this);
        toolBar->setObjectName(QStringLiteral("ToolBar1"));
        toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolBar->addActions({aUj, aMegnyit, aMent});
        toolBar->addSeparator();
        toolBar->addActions({m_aExport, m_aMasol});
        toolBar->addSeparator();
        toolBar->addAction(aFuttat);
        toolBar->addSeparator();
        toolBar->addAction(aBezar);

        // The right-click menus list the actions added to each widget.
        m_editor->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_editor->addActions({aFuttat, aEredmeny, aUj, aMegnyit, aMent});
        m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_grid->addAction(m_aExport);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setMenuBar(menuBar);
        layout->addWidget(toolBar);
        layout->addWidget(m_pages, 1);
        layout->addWidget(m_progress);
        layout->addWidget(m_status);
        resize(700, 500);
    }

protected:
    void aboutToShow() override { m_editor->setFocus(); }

private:
    // The selection when there is one, otherwise the whole editor.
    QString sqlToRun() const
    {
        const QString selected = SelectedEditorText(m_editor);
        return selected.isEmpty() ? m_editor->text() : selected;
    }

    void run()
    {
        // Table mode is checked before anything else and ignores any selection.
        if (openTableMode())
            return;
        const QString sql = sqlToRun();
        if (IsQueryText(sql)) {
            if (openQuery(sql))
                setColumnWidths(false);
            return;
        }
        // Before a script runs, the grid is put back on the query data set, which is then closed,
        // so m_shown no longer points at an edited table.
        showResult(*m_query, m_query->model());
        m_query->close();
        runScript(sql.split(QLatin1Char('\n')));
    }

    void runScript(const QStringList& lines)
    {
        // The bar has one step per line, and the callback sets index + 1 so the bar is full on the
        // last line.
        m_progress->setRange(0, static_cast<int>(lines.size()));
        m_progress->setValue(0);
        m_progress->show();
        std::optional<QString> error;
        int executed = 0;
        try {
            error = RunScriptUntilError(
                lines, MainConnection(),
                [this](int index) {
                    m_progress->setValue(index + 1);
                    // The bar is repainted without handling clicks or keys, so no other action of
                    // the window starts mid-script.
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                },
                &executed);
        } catch (...) {
            // The bar is hidden before any other exception goes on to the caller.
            m_progress->hide();
            throw;
        }
        m_progress->hide();
        // An error message wins. With no error, an executed count of 0 means the text was empty or
        // no statement was closed.
        if (error)
            ErrorBox(QStringLiteral("Hiba: ") + *error, this);
        else if (executed == 0)
            InfoBox(NothingRunText(lines), this);
        else
            InfoBox(QStringLiteral("SQL futtatás kész."), this);
    }

    static QString NothingRunText(const QStringList& lines)
    {
        // A text made only of blanks and line breaks gets the first message. Otherwise statements
        // were written, but none ended with the delimiter.
        if (lines.join(QString()).trimmed().isEmpty())
            return QStringLiteral("Nem futott le semmi: nincs mit futtatni.");
        return QStringLiteral("Nem futott le semmi: egyik utasítás sem zárul a sor végén határolóval "
                              "(alapesetben „;”).");
    }

    void openResult()
    {
        if (openTableMode())
            return;
        const QString selected = SelectedEditorText(m_editor);
        // Without a selection only the first statement opens, so a script of several SELECTs shows
        // the first one's rows.
        const QString sql = selected.isEmpty() ? FirstStatementText(m_editor->text()) : selected;
        if (openQuery(sql))
            setColumnWidths(true);
    }

    // Opens the query on the page "Eredmény". A failing one shows the error
    // box and leaves the grid as it was.
    bool openQuery(const QString& sql)
    {
        // A fresh data set is opened first, so a failing query leaves m_query and the grid
        // untouched.
        auto next = std::make_unique<DataSet>();
        next->setSql({sql});
        try {
            next->open();
        } catch (const SqlError& e) {
            ErrorBox(QStringLiteral("SQL hiba:\n") + e.message(), this);
            return false;
        }
        // showResult moves the grid onto the new model before the assignment releases the previous
        // data set.
        showResult(*next, next->model());
        m_query = std::move(next);
        return true;
    }

    bool openTableMode()
    {
        const std::optional<QString> table = TableModeName(EditorLines(m_editor));
        if (!table)
            return false;
        // m_table is closed and its old proxy deleted before the table is reopened, because the
        // proxy wraps m_table's model.
        m_table.close();
        delete m_tableModel;
        m_tableModel = nullptr;
        m_table.setSql({OpenTableSql(*table)});
        m_table.open();
        auto* model = new TableEditModel(m_table, DescribeEditedTable(*table), this);
        model->rowsReread = [this] {
            // After a write the cursor goes back to m_table's current row. qMax keeps column 0
            // when the grid has no current cell, whose column is -1.
            m_grid->setCurrentIndex(
                m_tableModel->index(m_table.currentRow(), qMax(0, m_grid->currentIndex().column())));
            showPosition();
        };
        m_tableModel = model;
        showResult(m_table, m_tableModel);
        setColumnWidths(true);
        return true;
    }

    void showResult(DataSet& data, QAbstractItemModel* model)
    {
        m_shown = &data;
        // The model is swapped only when it differs, so the row signal is not connected twice for
        // the same model.
        if (m_grid->model() != model) {
            QItemSelectionModel* old = m_grid->selectionModel();
            m_grid->setModel(model);
            // setModel makes a new selection model but does not delete the old one, so it is
            // deleted here and the row signal is connected to the new one.
            delete old;
            connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this](const QModelIndex& current) {
                        // The grid's current row is copied into the shown data set, which the
                        // position label and copy read.
                        m_shown->setCurrentRow(current.row());
                        showPosition();
                    });
        }
        if (data.isOpen()) {
            m_aExport->setEnabled(true);
            m_aMasol->setEnabled(true);
            m_pages->setCurrentIndex(1);
            // An empty result leaves the grid without a current cell.
            if (data.recordCount() > 0)
                m_grid->setCurrentIndex(model->index(0, 0));
        }
        showPosition();
    }

    void showPosition() { m_position->setText(m_shown->isOpen() ? RecordPosText(*m_shown) : QString()); }

    // Every column 100 pixels wide, or only the wider ones narrowed to 100.
    void setColumnWidths(bool onlyNarrow)
    {
        // For example, with onlyNarrow columns fitted to 60 and 250 pixels end at 60 and 100;
        // without it, both become 100.
        if (onlyNarrow)
            m_grid->resizeColumnsToContents();
        for (int column = 0; column < m_grid->model()->columnCount(); ++column) {
            if (!onlyNarrow || m_grid->columnWidth(column) > kColumnWidth)
                m_grid->setColumnWidth(column, kColumnWidth);
        }
    }

    void copyResult()
    {
        QList<QByteArray> lines;
        // The rows go out as tab-separated lines, joined with CRLF for the clipboard.
        DataSetToLines(*m_shown, lines, true, false, true, QLatin1Char('\t'), QString());
        QString text;
        for (const QByteArray& line : std::as_const(lines))
            text += QString::fromUtf8(line) + QLatin1String("\r\n");
        QGuiApplication::clipboard()->setText(text);
        // The last row is made current afterwards, and the label is updated to match.
        m_shown->setCurrentRow(m_shown->recordCount() - 1);
        showPosition();
    }

    QString sqlFolder() const { return DataDir() + QStringLiteral("/SQL"); }

    void openFile()
    {
        const QString path = OpenFileName(QStringLiteral("SQL megnyitás"),
                                          QStringLiteral("SQL állományok (*.sql)"), sqlFolder(), this);
        if (path.isEmpty())
            return;
        SetEditorLines(m_editor, ReadScriptFile(path));
        m_fileName = path;
    }

    void saveFile()
    {
        // The save dialog starts in the SQL folder, with the current file's name when one was
        // opened or saved.
        const QString proposed = m_fileName.isEmpty()
                                     ? sqlFolder() + QLatin1Char('/')
                                     : sqlFolder() + QLatin1Char('/') + QFileInfo(m_fileName).fileName();
        const QString path =
            SaveFileName(QStringLiteral("SQL mentése"), QStringLiteral("SQL file-ok (*.sql)"), proposed,
                         QStringLiteral("sql"), this);
        if (path.isEmpty())
            return;
        // WriteSqlFile throws when the file cannot be written, so m_fileName changes only after a
        // good save.
        WriteSqlFile(path, EditorLines(m_editor));
        m_fileName = path;
    }

    QsciScintilla* m_editor;
    QTableView* m_grid;
    QTabWidget* m_pages;
    QProgressBar* m_progress;
    QStatusBar* m_status;
    QLabel* m_position = nullptr;
    QAction* m_aExport = nullptr;
    QAction* m_aMasol = nullptr;
    // m_query is declared before m_shown, which is initialised from it; members are built in
    // declaration order.
    std::unique_ptr<DataSet> m_query = std::make_unique<DataSet>();
    DataSet m_table;
    // The window is this proxy's parent, but the proxy is deleted by hand whenever another table
    // opens.
    TableEditModel* m_tableModel = nullptr;
    DataSet* m_shown = m_query.get();
    QString m_fileName;
};

} // namespace

void OpenSqlWindow(QWidget* owner)
{
    // Only users with the Rendszergazda right get the window. runModal keeps it on the stack until
    // it is closed.
    if (!RequireRight(Right::Rendszergazda, owner))
        return;
    SqlWindow window(owner);
    window.runModal();
}
