/*
 * Shows the user list as a modal window over UserListSql, with every column from the third on
 * drawn as a tick or an empty box by one shared MarkDelegate. The Insert, F2 and Ctrl+Delete
 * actions, row activation and Enter on the grid all lead to EditUser or to the store's DeleteUser.
 * After a save the list is reread and moved to the saved code. Column widths are set in the
 * constructor and again in aboutToShow, when the font size takes effect. A delete checks the
 * last-administrator rule before asking for confirmation, and DeleteUser checks it once more.
 */
#include "admin/adminwindows.h"
#include "admin/usereditor.h"
#include "admin/userstore.h"
#include "common/runstate.h"
#include "core/nullvalues.h"
#include "ui/datagrid.h"
#include "ui/errorguard.h"
#include "ui/fieldcolumnsmodel.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Columns 0 and 1 are the code and the name. Every column from here to the last of the spec's five
// is a yes/no mark.
constexpr int kFirstMarkColumn = 2;
constexpr int kMarkColumnWidth = 99;
// Pixels from the cell's left edge to the mark picture.
constexpr int kMarkLeft = 42;

// A 13×13 white box with a grey frame along its edges, plus a two-pixel green check when ticked.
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

    // Lets the style draw the cell's background, selection and focus with the text removed, over
    // the grid's colour for the column. The tick is drawn only for exactly "I"; any other value,
    // NULL included, gets the empty box. The picture is centred vertically on the row.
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
    // Both pictures are built once per delegate, and one delegate serves every mark column.
    QPixmap m_tick = MarkPicture(true);
    QPixmap m_empty = MarkPicture(false);
};

ListWindowSpec UsersSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_Felhasznalo"),
                        QStringLiteral("Felhasználók adatai"),
                        QStringLiteral("Felhasználók"),
                        QStringLiteral("felhasznalo"),
                        QStringLiteral("felhasznalo"),
                        UserListSql(),
                        {{QStringLiteral("felhasznalo"), QStringLiteral("Kód")},
                         {QStringLiteral("felhasznalo_nev"), QStringLiteral("Felhasználó neve")},
                         {QStringLiteral("rendszergazda"), QStringLiteral("Rendszergazda?")},
                         {QStringLiteral("torzsszerkeszt"), QStringLiteral("Törzs szerkeszt?")},
                         {QStringLiteral("csakelad"), QStringLiteral("Csak elad?")}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

class UsersWindow : public ListWindow
{
public:
    // Actions, delegates and widths are all set before openList loads the rows.
    explicit UsersWindow(QWidget* owner) : ListWindow(UsersSpec(), owner)
    {
        addListAction(QStringLiteral("aUj"), QStringLiteral("Új"), QKeySequence(Qt::Key_Insert), [this] {
            newUser();
        })->setToolTip(QStringLiteral("Új Felhasználó"));
        addListAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2),
                      [this] { editUser(); });
        addListAction(QStringLiteral("aTorol"), QStringLiteral("Töröl"),
                      QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteUser(); });
        addSeparator();
        addCloseAction();

        // The delegate's parent is the grid, so the grid owns it, even though it is installed on
        // several columns.
        auto* marks = new MarkDelegate(grid());
        for (int column = kFirstMarkColumn; column < columns()->columnCount(); ++column)
            grid()->setItemDelegateForColumn(column, marks);
        grid()->setWholeColumns({0});
        sizeMarkColumns();
        // Lets eventFilter take Enter on the grid before the grid handles it.
        grid()->installEventFilter(this);
        resize(620, 360);
        openList();
    }

protected:
    void aboutToShow() override
    {
        ListWindow::aboutToShow();
        sizeMarkColumns(); // the font size is applied now
        grid()->setFocus();
    }

    void rowActivated() override { editUser(); }

    // Return and Enter open the editor through Guarded and are consumed, so the grid never gets
    // them. All other events go to ListWindow.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == grid() && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Guarded(this, [this] { editUser(); });
                return true;
            }
        }
        return ListWindow::eventFilter(watched, event);
    }

private:
    // The marks keep their width unless their titles need more; the code and
    // the name share what they leave.
    void sizeMarkColumns()
    {
        // Each mark column gets 99 pixels or its header's size hint, whichever is larger; a title
        // that needs 120 keeps 120. The total is added to the fixed margins passed to
        // SetColumnFractions, which splits the rest 0.33 to 0.67.
        int marksWidth = 0;
        for (int column = kFirstMarkColumn; column < columns()->columnCount(); ++column) {
            const int width = qMax(kMarkColumnWidth, grid()->horizontalHeader()->sectionSizeHint(column));
            grid()->setColumnWidth(column, width);
            marksWidth += width;
        }
        SetColumnFractions(grid(), {0.33, 0.67}, WidthRounding::HalfEven, 44 + marksWidth + 3);
    }

    // A NULL code becomes an empty string.
    QString currentCode() const
    {
        return NullToStr(data().currentValue(QStringLiteral("felhasznalo")), QString());
    }

    // Reopens the list on the user of that code.
    void showUser(const QString& code)
    {
        // The match is exact and case-sensitive. When no row matches, the current row stays where
        // refreshList left it.
        refreshList();
        for (int row = 0; row < data().recordCount(); ++row) {
            if (data().value(row, QStringLiteral("felhasznalo")).toString() == code)
                moveToRow(row);
        }
    }

    void newUser()
    {
        // With no code the editor starts a blank user. An empty result means the dialog was left
        // without OK, and the list is not reread.
        if (const std::optional<QString> code = EditUser(this, std::nullopt))
            showUser(*code);
    }

    void editUser()
    {
        // With no current row, for example in an empty list, there is nothing to act on.
        if (data().currentRow() < 0)
            return;
        if (const std::optional<QString> code = EditUser(this, currentCode()))
            showUser(*code);
    }

    void deleteUser()
    {
        if (data().currentRow() < 0)
            return;
        // This is checked before the confirmation, so nobody confirms a delete that would then be
        // refused.
        if (IsLastAdministrator(currentCode())) {
            ErrorBox(LastAdministratorDeleteText(), this);
            return;
        }
        if (!ConfirmRowDelete(this))
            return;
        // DeleteUser repeats the last-administrator check against the database and throws
        // OvixError if it holds by then.
        DeleteUser(currentCode());
        refreshList();
    }
};

} // namespace

// The window lives on the stack for the length of the modal run.
void ShowUsers(QWidget* owner)
{
    UsersWindow window(owner);
    window.runModal();
}
