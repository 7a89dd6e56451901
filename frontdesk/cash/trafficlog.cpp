/*
 * Movement log window: one row per document, coloured by type and reversal state. A CellRoles
 * proxy formats the recording time and answers colours through MovementColor, except in the sort
 * column, which keeps the grid's column colour through CellRolesDelegate. The Today only action
 * and the search box both rebuild the WHERE line through TrafficCondition and reopen the list.
 * Only administrators see that action, so other users cannot switch it off. Reversal is allowed
 * for B and S documents that are not yet reversed; it books through ReverseMovement and then
 * stands on the new reversal row. Printing uses the listed SQL, with either a wide date range or a
 * period the user enters, depending on the row count.
 */
#include "cash/cashwindows.h"
#include "cash/cellroles.h"
#include "cash/trafficstore.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "core/booking.h"
#include "core/clock.h"
#include "core/querytext.h"
#include "reports/reportswindows.h"
#include "ui/datagrid.h"
#include "ui/fieldcolumnsmodel.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QMenu>

namespace {

// Up to this many rows the list prints as it is; a longer one asks the period.
constexpr int kPrintAsListed = 50;

// The five column fractions add up to 1.00.
ListWindowSpec TrafficLogSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_MozgasNaplo"),
                        QStringLiteral("Forgalom böngésző"),
                        QStringLiteral("Forgalom böngésző"),
                        QStringLiteral("mozgas"),
                        QStringLiteral("mozgasstr"),
                        TrafficListSql(),
                        {{QStringLiteral("mozgasstr"), QStringLiteral("Bizonylat"), 0.10, true},
                         {QStringLiteral("ugyfel_nev"), QStringLiteral("Ügyfél"), 0.35},
                         {QStringLiteral("tetel"), QStringLiteral("Tétel"), 0.30},
                         {QStringLiteral("rogzitve"), QStringLiteral("Időpont"), 0.15},
                         {QStringLiteral("ar"), QStringLiteral("Ár"), 0.10}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

// A null time shows as empty text; otherwise the time is shown as date, hours and minutes, without
// seconds.
QVariant RecordedText(const QVariant& recorded)
{
    if (recorded.isNull())
        return QString();
    return recorded.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm"));
}

// Reversed rows red, entries ('B') green, sales ('S') blue, the rest purple.
QVariant MovementColor(const QString& type, bool reversed, int role)
{
    // The reversed state wins over the type: a reversed row is pale red with red text, including
    // its selected text. Other types (not B or S) get no background of their own, only purple
    // text.
    if (reversed) {
        if (role == Qt::BackgroundRole)
            return QColor(255, 221, 221);
        return QColor(255, 0, 0);
    }
    if (role == SelectedTextColorRole)
        return QColor(Qt::white);
    if (type == QLatin1String("B"))
        return role == Qt::BackgroundRole ? QVariant(QColor(193, 255, 224)) : QVariant(QColor(0, 128, 0));
    if (type == QLatin1String("S"))
        return role == Qt::BackgroundRole ? QVariant(QColor(196, 224, 255)) : QVariant(QColor(0, 0, 255));
    return role == Qt::BackgroundRole ? QVariant() : QVariant(QColor(128, 0, 128));
}

class TrafficLog : public ListWindow
{
public:
    explicit TrafficLog(QWidget* owner) : ListWindow(TrafficLogSpec(), owner)
    {
        // An empty FormatFt setting falls back to grouped whole numbers.
        const QString money = Beall().FormatFt.isEmpty() ? QStringLiteral("### ### ##0") : Beall().FormatFt;
        columns()->setNumberFormat(QStringLiteral("ar"), money);
        auto* colors = new CellRoles(
            [this](int row, int column, int role) -> QVariant {
                const QString field = grid()->fieldName(column);
                // Only the rogzitve column has its display text replaced; the other columns keep
                // the model's formatted text.
                if (role == Qt::DisplayRole)
                    return field == QLatin1String("rogzitve") ? RecordedText(data().value(row, field))
                                                              : QVariant();
                // The sort column gets no movement colours, so the delegate paints the grid's
                // column colour there.
                if (field == sortField())
                    return QVariant();
                return MovementColor(
                    data().value(row, QStringLiteral("prntip")).toString(),
                    data().value(row, QStringLiteral("storno")).toString() == QLatin1String("I"), role);
            },
            this);
        colors->setSourceModel(columns());
        setGridModel(colors);
        // Without this delegate, the column colours and SelectedTextColorRole would not be
        // applied.
        grid()->setItemDelegate(new CellRolesDelegate(grid()));

        addListAction(QStringLiteral("aFrissit"), QStringLiteral("Frissít"), QKeySequence(Qt::Key_F5),
                      [this] { refreshList(); });
        m_todayOnly = addListAction(QStringLiteral("aCsakMai"), QStringLiteral("Csak mai nap"),
                                    QKeySequence(Qt::Key_F3), [this] { applyToday(); });
        m_todayOnly->setToolTip(QStringLiteral("Szűrés"));
        m_todayOnly->setCheckable(true);
        // Checked from the start. For non-administrators the action is hidden and disabled, so the
        // filter stays on.
        m_todayOnly->setChecked(true);
        // Everybody else sees today's movements only.
        const bool administrator = HasRight(Beall(), Right::Rendszergazda);
        m_todayOnly->setVisible(administrator);
        m_todayOnly->setEnabled(administrator);
        QAction* reverse = addListAction(QStringLiteral("aStorno"), QStringLiteral("Sztornó"),
                                         QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { reverseRow(); });
        QAction* print = addListAction(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtat"),
                                       QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printList(); });
        addCloseAction();
        auto* popup = findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        popup->clear();
        popup->addAction(m_todayOnly);
        popup->addSeparator();
        popup->addActions({reverse, print});

        // The title bar's caption in navy.
        auto* caption = findChild<QLabel*>(QStringLiteral("Caption"));
        QPalette navy = caption->palette();
        navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
        caption->setPalette(navy);

        resize(760, 460);
        openList();
    }

protected:
    // The list narrows to the rows holding the text, then stands on the
    // first whose sort column begins with it.
    void search(const QString& text) override
    {
        // The filter combines the today flag with the search text. ListWindow::search then moves
        // to the first matching row in the narrowed list.
        data().close();
        SetWhere(data().sql(), TrafficCondition(m_todayOnly->isChecked(), text), true);
        openList();
        ListWindow::search(text);
    }

private:
    // The search text stays in the box; it applies again with its next change.
    void applyToday()
    {
        // Only the today flag is applied here. The search text in the box is left out until it
        // changes again.
        data().close();
        SetWhere(data().sql(), TrafficCondition(m_todayOnly->isChecked()), true);
        openList();
    }

    void reverseRow()
    {
        // Checks run in order: a current row, a B or S type, not already reversed, then
        // confirmation. Only after all of them is anything booked.
        if (data().currentRow() < 0)
            return;
        const QString type = data().currentValue(QStringLiteral("prntip")).toString();
        if (type != QLatin1String("B") && type != QLatin1String("S")) {
            ErrorBox(QStringLiteral("Csak \"B\" vagy \"S\" bizonylat sztornózható."), this);
            return;
        }
        if (data().currentValue(QStringLiteral("storno")).toString() == QLatin1String("I")) {
            ErrorBox(QStringLiteral("Bizonylat már sztornózva lett."), this);
            return;
        }
        if (!ConfirmRowDelete(this))
            return;
        // The result is the key of the new reversal row, which the refresh callback moves to.
        const int reversal = ReverseMovement(currentKey(), Beall().Felhasznalo);
        AfterBooking(QStringLiteral("A sztornó megtörtént."), [this, reversal] {
            refreshList();
            moveToKey(reversal);
        });
    }

    void printList()
    {
        // Up to 50 rows, the listed SQL prints with a range of 100 months before and after today.
        // A longer list asks for a period, starting with today to today; a cancelled dialog prints
        // nothing.
        if (data().recordCount() <= kPrintAsListed) {
            PrintTrafficLog(this, data().sql(), Today().addMonths(-100), Today().addMonths(100));
            return;
        }
        QDate first = Today();
        QDate last = Today();
        if (AskPeriod(this, first, last))
            PrintTrafficLog(this, data().sql(), first, last);
    }

    QAction* m_todayOnly;
};

} // namespace

void ShowTrafficLog(QWidget* owner)
{
    // Users without the Nyomtathat right get no window.
    if (!RequireRight(Right::Nyomtathat, owner))
        return;
    TrafficLog window(owner);
    window.runModal();
}
