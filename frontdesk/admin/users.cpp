#include "admin/users.h"

#include "admin/usereditor.h"
#include "admin/userstore.h"
#include "common/runstate.h"
#include "core/dataset.h"
#include "core/nullvalues.h"
#include "ui/datagrid.h"
#include "ui/dialogplacement.h"
#include "ui/errorguard.h"
#include "ui/execdialog.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("frm_Felhasznalo");
constexpr int kFirstMarkColumn = 2;
constexpr int kMarkColumnWidth = 99;
constexpr int kMarkLeft = 42;

QPixmap MarkPicture(bool ticked)
{
    QPixmap picture(13, 13);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QColor(110, 110, 110));
    p.drawRect(0, 0, 12, 12);
    if (ticked) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawPolyline(QPolygonF{QPointF(3, 6.5), QPointF(5.5, 9), QPointF(10, 3.5)});
    }
    return picture;
}

// The yes/no columns show a tick or an empty box instead of the letter.
class MarkDelegate : public QStyledItemDelegate
{
public:
    explicit MarkDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem blank = option;
        initStyleOption(&blank, index);
        blank.text.clear();
        blank.backgroundBrush = m_grid->columnColor(index.column());
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &blank, painter, option.widget);
        const QPixmap& mark = index.data().toString() == QLatin1String("I") ? m_tick : m_empty;
        painter->drawPixmap(option.rect.left() + kMarkLeft, option.rect.center().y() - mark.height() / 2,
                            mark);
    }

private:
    DataGrid* m_grid;
    QPixmap m_tick = MarkPicture(true);
    QPixmap m_empty = MarkPicture(false);
};

class UsersDialog : public QDialog
{
public:
    explicit UsersDialog(QWidget* owner)
        : QDialog(owner), m_grid(new DataGrid(this)), m_status(new QStatusBar(this)),
          m_position(new QLabel(this))
    {
        setObjectName(QStringLiteral("Tfrm_Felhasznalo"));
        setWindowTitle(QStringLiteral("Felhasználók adatai"));
        setSizeGripEnabled(true);

        QAction* aUj =
            action("aUj", QStringLiteral("Új"), QKeySequence(Qt::Key_Insert), [this] { newUser(); });
        aUj->setToolTip(QStringLiteral("Új Felhasználó"));
        QAction* aSzerkeszt = action("aSzerkeszt", QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2),
                                     [this] { editUser(); });
        QAction* aTorol = action("aTorol", QStringLiteral("Töröl"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                 [this] { deleteUser(); });
        QAction* aBezar =
            action("aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
        auto* toolBar = new QToolBar(this);
        toolBar->setObjectName(QStringLiteral("ToolBar1"));
        toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* popup = new QMenu(this);
        popup->setObjectName(QStringLiteral("PopupMenu1"));
        for (QAction* a : {aUj, aSzerkeszt, aTorol, static_cast<QAction*>(nullptr), aBezar}) {
            if (a) {
                toolBar->addAction(a);
                popup->addAction(a);
            } else {
                toolBar->addSeparator();
                popup->addSeparator();
            }
        }

        auto* heading = new QLabel(QStringLiteral("Felhasználók  "), this);
        heading->setObjectName(QStringLiteral("Panel1"));
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setMinimumHeight(28);
        heading->setAutoFillBackground(true);

        m_grid->setObjectName(QStringLiteral("DBGrid1"));
        m_grid->verticalHeader()->hide();
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        m_grid->installEventFilter(this);
        connect(m_grid, &QWidget::customContextMenuRequested, this,
                [this, popup](const QPoint& at) { popup->exec(m_grid->viewport()->mapToGlobal(at)); });
        connect(m_grid, &QAbstractItemView::doubleClicked, this,
                [this] { Guarded(this, [this] { editUser(); }); });
        m_status->setObjectName(QStringLiteral("StatusBar1"));
        m_status->setSizeGripEnabled(false);
        m_position->setObjectName(QStringLiteral("StatusPanel0"));
        m_status->addWidget(m_position);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(toolBar);
        layout->addWidget(heading);
        layout->addWidget(m_grid);
        layout->addWidget(m_status);

        HighlightColumn(m_grid, 0);
        ApplyFontSize(this, Beall().FontSize);
        resize(620, 360);
        RestoreBounds(this, kSection);
        m_users.setSql(UserListSql());
        Guarded(this, [this] { open(QString()); });
        m_grid->setFocus();
    }

    void done(int result) override
    {
        StoreBounds(this, kSection);
        QDialog::done(result);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_grid && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Guarded(this, [this] { editUser(); });
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    template <class F>
    QAction* action(const char* name, const QString& caption, const QKeySequence& key, F handler)
    {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, handler] { Guarded(this, handler); });
        return a;
    }

    // (Re)opens the list and moves to the user of that code, if given.
    void open(const QString& code)
    {
        m_users.open();
        if (m_grid->model() != m_users.model()) {
            m_grid->setModel(m_users.model());
            const QStringList titles{QStringLiteral("Kód"), QStringLiteral("Felhasználó neve"),
                                     QStringLiteral("Rendszergazda?"), QStringLiteral("Törzs szerkeszt?"),
                                     QStringLiteral("Csak elad?")};
            for (int i = 0; i < titles.size(); ++i)
                m_users.model()->setHeaderData(i, Qt::Horizontal, titles[i]);
            auto* marks = new MarkDelegate(m_grid);
            for (int column = kFirstMarkColumn; column < titles.size(); ++column) {
                m_grid->setItemDelegateForColumn(column, marks);
                m_grid->setColumnWidth(column, kMarkColumnWidth);
            }
            SetColumnFractions(m_grid, {0.33, 0.67}, WidthRounding::HalfEven, 344);
            connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this](const QModelIndex& current) {
                        m_users.setCurrentRow(current.row());
                        showPosition();
                    });
        }
        if (!code.isEmpty()) {
            for (int row = 0; row < m_users.recordCount(); ++row) {
                if (m_users.value(row, 0).toString() == code)
                    m_users.setCurrentRow(row);
            }
        }
        if (m_users.currentRow() >= 0)
            m_grid->setCurrentIndex(m_users.model()->index(m_users.currentRow(), 0));
        showPosition();
    }

    void showPosition() { m_position->setText(RecordPosText(m_users)); }

    QString currentCode() const
    {
        return NullToStr(m_users.currentValue(QStringLiteral("felhasznalo")), QString());
    }

    void newUser()
    {
        UserRecord user = NewUserRecord();
        if (EditUser(user, std::nullopt, this))
            open(user.code);
    }

    void editUser()
    {
        if (m_users.currentRow() < 0)
            return;
        const QString code = currentCode();
        UserRecord user = ReadUser(code);
        if (EditUser(user, code, this))
            open(user.code);
    }

    void deleteUser()
    {
        if (m_users.currentRow() < 0)
            return;
        if (!ConfirmRowDelete(this))
            return;
        DeleteUser(currentCode());
        open(QString());
    }

    DataSet m_users;
    DataGrid* m_grid;
    QStatusBar* m_status;
    QLabel* m_position;
};

} // namespace

void ShowUsers(QWidget* owner)
{
    UsersDialog dialog(owner);
    ExecDialog(&dialog);
}
