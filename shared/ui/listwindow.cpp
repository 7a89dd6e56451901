/*
 * Builds a list window from a spec. The window has a data set opened from the spec's SQL, a proxy
 * that shows only the named fields, and a grid kept in step with the data set's current row. It
 * also has a search box, a tool bar and popup menu that share the same actions, and a status line
 * with the record position. Searching locates on the sort field, and clicking a header re-sorts
 * and reopens at the current key. User-triggered handlers run through Guarded, so a failure ends
 * in an error box.
 */
#include "ui/listwindow.h"

#include "core/querytext.h"
#include "ui/datagrid.h"
#include "ui/dialogplacement.h"
#include "ui/errorguard.h"
#include "ui/fieldcolumnsmodel.h"
#include "ui/gridrowsync.h"
#include "ui/searchhandoff.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Each of these helpers takes one aspect of the column specs and keeps the spec order, so index i
// means the same column in the model, the widths and the whole-column list.
QList<FieldColumn> FieldColumns(const QList<ListColumn>& columns)
{
    QList<FieldColumn> result;
    for (const ListColumn& c : columns)
        result.append({c.field, c.caption});
    return result;
}

QList<double> Fractions(const QList<ListColumn>& columns)
{
    QList<double> result;
    for (const ListColumn& c : columns)
        result.append(c.fraction);
    return result;
}

// Collects the indexes of the columns marked whole; for example, flags false, true, true give 1
// and 2.
QList<int> WholeColumns(const QList<ListColumn>& columns)
{
    QList<int> result;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).whole)
            result.append(i);
    }
    return result;
}

} // namespace

// An empty connection name means the main connection. A named connection is fetched without
// opening it (the false argument).
ListWindow::ListWindow(const ListWindowSpec& spec, QWidget* owner)
    : DialogFrame(spec.objectName, spec.title, FrameGeometry::Bounds, spec.fontSize, owner), m_spec(spec),
      m_data(spec.connectionName.isEmpty() ? MainConnection() : QSqlDatabase::database(spec.connectionName, false)),
      m_sortField(spec.sortField), m_columns(new FieldColumnsModel(FieldColumns(spec.columns), this)),
      m_toolBar(new QToolBar(this)), m_popup(new QMenu(this)), m_titleLayout(nullptr),
      m_search(new QLineEdit(this)), m_caption(new QLabel(spec.caption + QStringLiteral("  "), this)),
      m_grid(new DataGrid(this)), m_position(new QLabel(this)),
      m_sync(new GridRowSync(m_grid, m_data, [this] {
          // Each move the operator makes in the grid refreshes the position text before the
          // window's own hook runs.
          m_position->setText(RecordPosText(m_data));
          currentRowChanged();
      }))
{
    setSizeGripEnabled(true);
    if (spec.windowed)
        m_data.setWindowed(spec.keyField, spec.uniqueFields);
    m_data.setSql(spec.sql);
    // A failed open shows its message and selects nothing, while a successful one selects the
    // current row.
    m_data.whenOpened(this, [this](const QString& error) {
        if (!error.isEmpty())
            return ErrorBox(error, this);
        showCurrentRow();
    });
    m_data.whenCounted(this, [this] { m_position->setText(RecordPosText(m_data)); });
    m_columns->setQueryModel(m_data.model());

    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->setMovable(false);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));

    auto* title = new QFrame(this);
    title->setObjectName(QStringLiteral("Panel1"));
    title->setFrameShape(QFrame::StyledPanel);
    title->setMinimumHeight(33);
    m_search->setParent(title);
    m_search->setObjectName(QStringLiteral("Edit1"));
    m_search->setFixedWidth(133);
    m_caption->setParent(title);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_caption->setFont(bold);
    m_titleLayout = new QHBoxLayout(title);
    m_titleLayout->setContentsMargins(4, 2, 4, 2);
    m_titleLayout->addWidget(m_search);
    m_titleLayout->addWidget(m_caption, 1);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Goes through setGridModel so the row sync follows the grid's new selection model.
    setGridModel(m_columns);
    m_grid->setWholeColumns(WholeColumns(spec.columns));
    if (spec.windowed)
        m_grid->setRowsMeasured(0);
    SetColumnFractions(m_grid, Fractions(spec.columns), WidthRounding::Truncate, 44);
    HighlightFieldColumn(m_grid, m_sortField);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this] { Guarded(this, [this] { rowActivated(); }); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QString field = m_grid->fieldName(section);
        // A section with no field name is not sortable and is ignored.
        if (!field.isEmpty())
            Guarded(this, [&] { sortBy(field); });
    });
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { Guarded(this, [&] { search(text); }); });
    m_handOff = new SearchHandOff(m_search, m_grid, [this](const QString& text) { search(text); });

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    m_position->setObjectName(QStringLiteral("StatusPanel0"));
    status->addWidget(m_position);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(title);
    // With a tab caption the grid sits on a one-page tab control; otherwise it fills the space
    // directly.
    if (spec.tabCaption.isEmpty()) {
        layout->addWidget(m_grid, 1);
    } else {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl1"));
        tabs->addTab(m_grid, spec.tabCaption);
        layout->addWidget(tabs, 1);
    }
    layout->addWidget(status);
    resize(640, 420);
}

QString ListWindow::statusText() const
{
    return m_position->text();
}

QAction* ListWindow::addListAction(const QString& name, const QString& caption, const QKeySequence& key,
                                   std::function<void()> handler)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // The handler is moved into the lambda and runs under Guarded whenever the action fires, from
    // a shortcut, the tool bar or the popup.
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { Guarded(this, handler); });
    // Added to the dialog itself as well, so the window-wide shortcut is registered with the
    // window.
    QDialog::addAction(action);
    m_toolBar->addAction(action);
    m_popup->addAction(action);
    return action;
}

void ListWindow::addSeparator()
{
    m_toolBar->addSeparator();
    m_popup->addSeparator();
}

void ListWindow::addCloseAction()
{
    // Escape closes the window as rejected.
    addListAction(QStringLiteral("aBezar"), QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape),
                  [this] { reject(); });
}

void ListWindow::openList()
{
    m_data.open();
    showCurrentRow();
}

void ListWindow::openListTyped()
{
    // When openTyped reports failure, the position text is still refreshed so the status shows the
    // data set's state.
    if (m_data.openTyped(QString(), QString()))
        showCurrentRow();
    else
        m_position->setText(RecordPosText(m_data));
}

void ListWindow::refreshList()
{
    m_data.refresh();
    showCurrentRow();
}

int ListWindow::currentKey() const
{
    m_data.settle();
    // Gives 0 when the data set is closed or has no current row, for example on an empty list.
    return m_data.isOpen() && m_data.currentRow() >= 0 ? m_data.currentValue(m_spec.keyField).toInt() : 0;
}

bool ListWindow::moveToKey(int key)
{
    // A windowed data set locates the key itself. Otherwise every loaded row is scanned from the
    // top, and the first match becomes current.
    if (m_spec.windowed) {
        if (m_data.locateKey(key) < 0)
            return false;
        showCurrentRow();
        return true;
    }
    for (int row = 0; row < m_data.recordCount(); ++row) {
        if (m_data.value(row, m_spec.keyField).toInt() == key) {
            moveToRow(row);
            return true;
        }
    }
    return false;
}

void ListWindow::moveToRow(int row)
{
    m_data.setCurrentRow(row);
    showCurrentRow();
}

// A group of hidden actions leaves no separator behind: the tool bar never
// shows two in a row or one at either end.
void ListWindow::hideIdleSeparators()
{
    // Every separator starts hidden. A separator is held as pending only after a shown action, and
    // it is made visible when another shown action follows. For example, A, sep1, hidden B, sep2,
    // C shows A, sep2, C.
    QAction* pending = nullptr;
    bool anyShown = false;
    for (QAction* action : m_toolBar->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (anyShown)
                pending = action;
        } else if (action->isVisible()) {
            if (pending)
                pending->setVisible(true);
            pending = nullptr;
            anyShown = true;
        }
    }
}

void ListWindow::aboutToShow()
{
    // Runs before each showing, so the separators follow the visibility the actions have at that
    // moment.
    hideIdleSeparators();
    ApplyFontSize(m_search, m_spec.fontSize);
    m_search->setFocus();
}

void ListWindow::search(const QString& text)
{
    // Empty text, or a value that cannot be located, leaves the current row where it was.
    if (!text.isEmpty() && m_data.locate(m_sortField, text) >= 0)
        showCurrentRow();
}

void ListWindow::sortBy(const QString& field)
{
    // The key is read before the query closes, so the re-sorted list reopens on the same record.
    const int key = currentKey();
    setSortField(field);
    SetOrderBy(m_data.sql(), sortOrder(field));
    m_data.close();
    m_data.openAt(key);
    showCurrentRow();
    m_search->setFocus();
}

void ListWindow::setSortField(const QString& field)
{
    m_sortField = field;
    HighlightFieldColumn(m_grid, field);
}

void ListWindow::setGridModel(QAbstractItemModel* model)
{
    m_grid->setModel(model);
    // Setting a model gives the grid a new selection model, so the sync must reattach to it.
    m_sync->attach();
}

void ListWindow::showCurrentRow()
{
    // The sync's guard keeps this selection from counting as an operator move, so the position
    // text and hook are refreshed here instead.
    m_sync->showCurrentRow();
    m_position->setText(RecordPosText(m_data));
    currentRowChanged();
}

void ListWindow::setEnterLeavesSearch(bool on)
{
    m_handOff->setEnterLeavesBox(on);
}

void ListWindow::setSelectSearchOnEntry(bool on)
{
    m_handOff->setSelectOnEntry(on);
}
