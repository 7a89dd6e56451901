/*
 * Shows the products and passes list, either for upkeep or as a chooser, and passes its new, edit
 * and delete actions to the product editor and store. ProductsSpec describes the grid's table,
 * key, name field, SQL and column widths. Products formats the two money columns and puts
 * PassRowColors between the column model and the grid, so pass rows get a green background. It
 * opens the list under ProductListCondition. Each search closes the data, rebuilds the WHERE from
 * the passes-only flag and the typed text, and reopens it before the base search runs.
 * ShowProducts returns the key that choose() gives.
 */
#include "common/runstate.h"
#include "core/querytext.h"
#include "masterdata/chooserlist.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/producteditor.h"
#include "masterdata/productstore.h"
#include "ui/datagrid.h"
#include "ui/fieldcolumnsmodel.h"

#include <QAction>
#include <QIdentityProxyModel>

namespace {

// The column widths are fractions of the grid that add up to 1.0: 0.25 × 3 + 0.08 × 2 + 0.09.
ListWindowSpec ProductsSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_TorzsTermek"),
                        QStringLiteral("Termékek, bérletek"),
                        QStringLiteral("Termékek"),
                        QStringLiteral("termek"),
                        QStringLiteral("termek_nev"),
                        ProductMasterListSql(),
                        {{QStringLiteral("termek_nev"), QStringLiteral("Termék"), 0.25},
                         {QStringLiteral("jegy_nev"), QStringLiteral("Jegy"), 0.25},
                         {QStringLiteral("berlettip_nev"), QStringLiteral("Bérlet típus"), 0.25},
                         {QStringLiteral("db"), QStringLiteral("Alkalom"), 0.08},
                         {QStringLiteral("ar"), QStringLiteral("Ár"), 0.08},
                         {QStringLiteral("perar"), QStringLiteral("Ár / alkalom"), 0.09}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

// Pass rows pale green.
class PassRowColors : public QIdentityProxyModel
{
public:
    // Keeps a reference to the window's DataSet, so it must not outlive the window; it is parented
    // to the window, which deletes it.
    PassRowColors(const DataSet& data, QObject* parent) : QIdentityProxyModel(parent), m_data(data) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The colour comes from the data set's row at the same row number, which the identity
        // proxy leaves unchanged; ezberlet 'I' marks a pass.
        if (role == Qt::BackgroundRole && index.isValid() &&
            m_data.value(index.row(), QStringLiteral("ezberlet")).toString() == QLatin1String("I"))
            return QColor(193, 255, 224);
        return QIdentityProxyModel::data(index, role);
    }

private:
    const DataSet& m_data;
};

class Products : public ChooserList
{
public:
    Products(QWidget* owner, int startKey, bool selectable, bool passesOnly)
        : ChooserList(ProductsSpec(), selectable, owner), m_passesOnly(passesOnly)
    {
        // An empty configured money format falls back to the same default as the product store's
        // MoneyFormat.
        const QString money = Beall().FormatFt.isEmpty() ? QStringLiteral("### ### ##0") : Beall().FormatFt;
        columns()->setNumberFormat(QStringLiteral("ar"), money);
        columns()->setNumberFormat(QStringLiteral("perar"), money);
        // The proxy reads the raw data set for ezberlet but shows the formatted columns model's
        // cells.
        auto* colors = new PassRowColors(data(), this);
        colors->setSourceModel(columns());
        setGridModel(colors);
        QPalette palette = grid()->palette();
        palette.setColor(QPalette::Highlight, QColor(0, 128, 192));
        grid()->setPalette(palette);

        addNewRowAction(QStringLiteral("aUj"), QStringLiteral("Új termék"), QKeySequence(Qt::Key_Insert),
                        [this] { return EditProduct(this, -1, -1); })
            ->setToolTip(QStringLiteral("Új sor"));
        // Shift+Insert makes a new pass, which first needs a ticket type.
        addNewRowAction(QStringLiteral("aUjBerlet"), QStringLiteral("Új bérlet"),
                        QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] { return newPass(); });
        addSeparator();
        // For a stored key LoadProduct ignores the ticket type, so -1 is passed to edit.
        addRowActions([this](int key) { return EditProduct(this, key, -1); },
                      [](int key) { MarkProductDeleted(key); });

        // Wide enough for prices in the narrow money columns.
        resize(900, 460);
        // The condition is set before the first open, so the list starts filtered by the
        // passes-only flag.
        SetWhere(data().sql(), ProductListCondition(m_passesOnly, QString()), true);
        openList();
        moveToKey(startKey);
    }

protected:
    void search(const QString& text) override
    {
        // The data is closed before its SQL is changed, so the new WHERE takes effect when
        // openList reopens it.
        data().close();
        SetWhere(data().sql(), ProductListCondition(m_passesOnly, text), true);
        openList();
        // The base search runs last, on the list already narrowed to the matching rows.
        ListWindow::search(text);
    }

private:
    int newPass()
    {
        const int ticketType = ShowTicketTypes(this, -1, true);
        // The ticket type is chosen first; cancelling that chooser cancels the new pass without
        // opening the editor.
        return ticketType == -1 ? -1 : EditProduct(this, -1, ticketType);
    }

    bool m_passesOnly;
};

} // namespace

int ShowProducts(QWidget* owner, int startKey, bool selectable, bool passesOnly)
{
    Products window(owner, startKey, selectable, passesOnly);
    return window.choose();
}
