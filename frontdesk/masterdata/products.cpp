#include "common/rights.h"
#include "common/runstate.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/producteditor.h"
#include "ui/datagrid.h"
#include "ui/fieldcolumnsmodel.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QIdentityProxyModel>
#include <QLineEdit>

namespace {

ListWindowSpec ProductsSpec()
{
    ListWindowSpec spec{QStringLiteral("Tfrm_TorzsTermek"),
                        QStringLiteral("Termékek, bérletek"),
                        QStringLiteral("Termékek"),
                        QStringLiteral("frm_TorzsTermek"),
                        QStringLiteral("termek"),
                        QStringLiteral("termek_nev"),
                        {QStringLiteral("SELECT * FROM vw_termek"), QStringLiteral("WHERE termek > 0"),
                         QStringLiteral("ORDER BY termek_nev;")},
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
    PassRowColors(const DataSet& data, QObject* parent) : QIdentityProxyModel(parent), m_data(data) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() &&
            m_data.value(index.row(), QStringLiteral("ezberlet")).toString() == QLatin1String("I"))
            return QColor(193, 255, 224);
        return QIdentityProxyModel::data(index, role);
    }

private:
    const DataSet& m_data;
};

class Products : public ListWindow
{
public:
    Products(QWidget* owner, int startKey, bool selectable, bool passesOnly)
        : ListWindow(ProductsSpec(), owner), m_selectable(selectable),
          m_base(passesOnly ? QStringLiteral("(ezberlet = 'I')") : QStringLiteral("(termek > 0)"))
    {
        const QString money = Beall().FormatFt.isEmpty() ? QStringLiteral("### ### ##0") : Beall().FormatFt;
        columns()->setNumberFormat(QStringLiteral("ar"), money);
        columns()->setNumberFormat(QStringLiteral("perar"), money);
        auto* colors = new PassRowColors(data(), this);
        colors->setSourceModel(columns());
        setGridModel(colors);
        QPalette palette = grid()->palette();
        palette.setColor(QPalette::Highlight, QColor(0, 128, 192));
        grid()->setPalette(palette);

        QAction* accept = addListAction(QStringLiteral("aElfogad"), QStringLiteral("Elfogad"),
                                        QKeySequence(Qt::Key_Return), [this] { QDialog::accept(); });
        accept->setVisible(selectable);
        accept->setEnabled(selectable);
        addSeparator();
        QAction* newProduct = addListAction(QStringLiteral("aUj"), QStringLiteral("Új termék"),
                                            QKeySequence(Qt::Key_Insert), [this] { newRow(); });
        newProduct->setToolTip(QStringLiteral("Új sor"));
        QAction* newPass = addListAction(QStringLiteral("aUjBerlet"), QStringLiteral("Új bérlet"),
                                         QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] { newPassRow(); });
        addSeparator();
        QAction* edit = addListAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"),
                                      QKeySequence(Qt::Key_F2), [this] { editRow(); });
        QAction* remove = addListAction(QStringLiteral("aTorol"), QStringLiteral("Sor törlése"),
                                        QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                        [this] { softDeleteCurrentRow(QStringLiteral("termek")); });
        const bool editing = MayEditMasterData();
        for (QAction* a : {newProduct, newPass, edit, remove}) {
            a->setVisible(editing);
            a->setEnabled(editing);
        }
        addSeparator();
        addListAction(QStringLiteral("aBezar"), QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape),
                      [this] { reject(); });

        // Wide enough for prices in the narrow money columns.
        resize(900, 460);
        SetWhere(data().sql(), m_base, true);
        openList();
        moveToKey(startKey);
    }

    int chosenKey() const { return data().currentRow() >= 0 ? currentKey() : -1; }

protected:
    void search(const QString& text) override
    {
        // The collation compares without case; typed wildcards match literally.
        const QString condition =
            m_base + LikeFilter(QStringLiteral("termek_nev;jegy_nev;berlettip_nev"), text, true);
        data().close();
        SetWhere(data().sql(), condition, true);
        openList();
        ListWindow::search(text);
    }

    void rowActivated() override
    {
        if (m_selectable)
            accept();
        else if (MayEditMasterData())
            editRow();
    }

private:
    void showNew(int key)
    {
        if (key == -1)
            return;
        refreshList();
        moveToKey(key);
    }

    void newRow() { showNew(EditProduct(this, -1, -1)); }

    void newPassRow()
    {
        const int ticketType = ShowTicketTypes(this, -1, true);
        if (ticketType != -1)
            showNew(EditProduct(this, -1, ticketType));
    }

    void editRow()
    {
        if (data().currentRow() < 0)
            return;
        if (EditProduct(this, currentKey(), -1) != -1)
            refreshList();
    }

    bool m_selectable;
    QString m_base;
};

} // namespace

int ShowProducts(QWidget* owner, int startKey, bool selectable, bool passesOnly)
{
    Products window(owner, startKey, selectable, passesOnly);
    if (window.run() != QDialog::Accepted || !selectable)
        return -1;
    return window.chosenKey();
}
