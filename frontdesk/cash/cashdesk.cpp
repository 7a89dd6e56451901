/*
 * Shows the till book of a date range as a modal list window. CashDesk builds on ListWindow from
 * CashDeskSpec and puts a CellRoles proxy over the column model to tint payout rows. Each change
 * of period goes through setPeriod, which rewrites the list's WHERE line and reopens it. A new
 * entry runs the cash type list, then EditCashItem, then refreshes and stands on the last row.
 * ShowCashDesk opens the window only for users with the Kasszanez right.
 */
#include "cash/cashitemeditor.h"
#include "cash/cashstore.h"
#include "cash/cashwindows.h"
#include "cash/cellroles.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "core/booking.h"
#include "core/clock.h"
#include "core/querytext.h"
#include "export/exportwindows.h"
#include "reports/reportswindows.h"
#include "ui/datagrid.h"
#include "ui/fieldcolumnsmodel.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

namespace {

// Background for rows whose kiadas is not zero; the first column is never tinted, so the grid's
// own colour stays under the entry number.
const QColor kPayout(255, 221, 221);

QString PeriodText(const QDate& first, const QDate& last)
{
    const QString format = QStringLiteral("yyyy.MM.dd");
    return first.toString(format) + QStringLiteral(" - ") + last.toString(format);
}

// The column fractions add up to 1.00 and are repeated in the SetColumnFractions call of the
// constructor; a change to one must be made in both.
ListWindowSpec CashDeskSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_Kassza"),
                        QStringLiteral("Kassza"),
                        QStringLiteral("Kassza"),
                        QStringLiteral("kassza"),
                        QStringLiteral("kassza"),
                        CashListSql(),
                        {{QStringLiteral("kassza"), QStringLiteral("Sorszám"), 0.08},
                         {QStringLiteral("datum"), QStringLiteral("Dátum"), 0.10},
                         {QStringLiteral("kasszatip_nev"), QStringLiteral("Típus"), 0.19},
                         {QStringLiteral("bevetel"), QStringLiteral("Bevétel"), 0.10},
                         {QStringLiteral("kiadas"), QStringLiteral("Kiadás"), 0.10},
                         {QStringLiteral("zaro"), QStringLiteral("Záró"), 0.10},
                         {QStringLiteral("szoveg"), QStringLiteral("Szöveg"), 0.33}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

// The till book of a period: entries in entry order, payouts pale red, new
// manual entries at the end. The balances are the database's.
class CashDesk : public ListWindow
{
public:
    CashDesk(QWidget* owner, const QDate& first, const QDate& last) : ListWindow(CashDeskSpec(), owner)
    {
        // The three money columns show grouped digits with two decimals.
        for (const char* field : {"bevetel", "kiadas", "zaro"})
            columns()->setNumberFormat(QString::fromLatin1(field), QStringLiteral("### ### ##0.00"));
        auto* colors = new CellRoles(
            [this](int row, int column, int role) -> QVariant {
                // An invalid value tells CellRoles to keep the model's answer, so text, foreground
                // and selection colours stay untouched and only payout rows outside column 0 get a
                // background.
                if (role != Qt::BackgroundRole || column == 0 ||
                    data().value(row, QStringLiteral("kiadas")).toDouble() == 0)
                    return QVariant();
                return kPayout;
            },
            this);
        // The proxy sits over columns(), so the number formats still apply and its row numbers
        // match data().value(row, ...).
        colors->setSourceModel(columns());
        setGridModel(colors);
        grid()->horizontalHeader()->setSectionsClickable(false);
        SetColumnFractions(grid(), {0.08, 0.10, 0.19, 0.10, 0.10, 0.10, 0.33}, WidthRounding::Truncate, 40);

        QAction* add = addListAction(QStringLiteral("aUj"), QStringLiteral("Új tétel"),
                                     QKeySequence(Qt::Key_Insert), [this] { newItem(); });
        add->setToolTip(QStringLiteral("Új bevétel"));
        QAction* period = addListAction(QStringLiteral("aIdoszak"), QStringLiteral("Időszak"),
                                        QKeySequence(Qt::CTRL | Qt::Key_I), [this] { askPeriod(); });
        period->setToolTip(QStringLiteral("Időszak megadás"));
        QAction* print = addListAction(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtat"),
                                       QKeySequence(Qt::CTRL | Qt::Key_P),
                                       [this] { PrintCashReport(this, m_first, m_last); });
        QAction* toSheet = addListAction(QStringLiteral("aExcelbe"), QStringLiteral("Excelbe..."),
                                         QKeySequence(Qt::CTRL | Qt::Key_E),
                                         [this] { ExportDataSet(this, data(), QString()); });
        toSheet->setIconText(toSheet->text()); // the tool bar keeps the dots
        addCloseAction();
        // Relies on addCloseAction appending its action as the window's last one.
        QAction* close = actions().constLast();
        auto* popup = findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        // The popup is rebuilt with only these four actions; the period action stays out of it.
        popup->clear();
        popup->addActions({add, print, toSheet, close});

        resize(760, 460);
        // Comes last so the first load runs with the caption, actions and grid model already in
        // place.
        setPeriod(first, last);
    }

private:
    void setPeriod(const QDate& first, const QDate& last)
    {
        m_first = first;
        m_last = last;
        findChild<QLabel*>(QStringLiteral("Caption"))
            ->setText(QStringLiteral("Kassza ") + PeriodText(first, last) + QStringLiteral("  "));
        // The data set is closed before its SQL is changed, then reopened with the new period
        // condition in the WHERE line.
        data().close();
        SetWhere(data().sql(), CashPeriodCondition(first, last), true);
        openList();
    }

    void askPeriod()
    {
        // Works on copies, so a cancelled period dialog leaves the shown period unchanged.
        QDate first = m_first;
        QDate last = m_last;
        if (AskPeriod(this, first, last))
            setPeriod(first, last);
    }

    void newItem()
    {
        const QString type = ShowCashTypes(this, QString(), true);
        // An empty code means no type was chosen; nothing is edited.
        if (type.isEmpty())
            return;
        // The entry is dated today. A negative key means the editor closed without booking; the
        // list is still refreshed and moved to the end.
        if (EditCashItem(this, {type, CashTypeName(type), Today(), QString(), QString()}) < 0)
            return showLastEntry();
        AfterBooking(QStringLiteral("A kassza tétel rögzítve."), [this] { showLastEntry(); });
    }

    // The list is ordered by its first column, the entry key, so the last row is the newest entry;
    // an empty list just refreshes without moving.
    void showLastEntry()
    {
        refreshList();
        if (data().recordCount() > 0)
            moveToRow(data().recordCount() - 1);
    }

    QDate m_first;
    QDate m_last;
};

} // namespace

void ShowCashDesk(QWidget* owner, const QDate& first, const QDate& last)
{
    if (!RequireRight(Right::Kasszanez, owner))
        return;
    CashDesk window(owner, first, last);
    window.runModal();
}
