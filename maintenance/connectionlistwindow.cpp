#include "connectionlistwindow.h"

#include "core/inifile.h"
#include "ui/connectionentryeditor.h"
#include "ui/connectionrows.h"
#include "ui/connectiontest.h"
#include "ui/datagrid.h"
#include "ui/dialogframe.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/windowaction.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kTestConnection = QStringLiteral("frm_AdatbazisUpd_teszt");

QList<ConnectionColumnCaption> Columns()
{
    return {{ConnectionColumn::Adatbazisnev, QStringLiteral("megjelenített név")},
            {ConnectionColumn::Adatbazis, QStringLiteral("MySQL adatbázis")},
            {ConnectionColumn::Kiszolgalo, QStringLiteral("kiszolgáló")},
            {ConnectionColumn::Port, QStringLiteral("port")},
            {ConnectionColumn::Felhasznalo, QStringLiteral("MySQL felhasználó")}};
}

ConnectionEditorTexts EditorTexts()
{
    return {QStringLiteral("Tfrm_AdatbazisUpd_Szerkeszt"),
            QStringLiteral("Adatbázis"),
            {QStringLiteral("megjelenített név"), QStringLiteral("MySQL adatbázis"),
             QStringLiteral("kiszolgáló"), QStringLiteral("port"), QStringLiteral("MySQL felhasználó"),
             QStringLiteral("MySQL jelszó")}};
}

class ConnectionListUpdDialog : public DialogFrame
{
public:
    ConnectionListUpdDialog(QList<ConnectionRow> rows, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_AdatbazisUpd"), QStringLiteral("Adatbázisok"),
                      FrameGeometry::Bounds, 9, owner),
          m_model(new ConnectionRowModel(std::move(rows), Columns(), this)), m_grid(new DataGrid(this)),
          m_position(new QLabel(this))
    {
        m_grid->setObjectName(QStringLiteral("DBGrid1"));
        m_grid->setModel(m_model);
        m_grid->verticalHeader()->hide();
        m_grid->horizontalHeader()->setSectionsClickable(true);
        HighlightColumn(m_grid, 0);
        SetColumnFractions(m_grid, {0.33, 0.19, 0.19, 0.11, 0.18}, WidthRounding::HalfEven, 44);
        m_position->setObjectName(QStringLiteral("lPozicio"));

        auto* toolBar = new QToolBar(this);
        toolBar->setObjectName(QStringLiteral("ToolBar1"));
        toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolBar->addAction(AddWindowAction(this, "aUj", QStringLiteral("Új"), QKeySequence(Qt::Key_Insert),
                                           [this] { newRow(); }));
        toolBar->addAction(AddWindowAction(this, "aTeszt", QStringLiteral("Teszt"),
                                           QKeySequence(Qt::CTRL | Qt::Key_T), [this] { testRow(); }));
        toolBar->addSeparator();
        toolBar->addAction(AddWindowAction(this, "aBezar", QStringLiteral("Bezár"),
                                           QKeySequence(Qt::Key_Escape), [this] { reject(); }));

        connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            m_model->sortBySection(column);
            HighlightColumn(m_grid, column);
            selectRow(0);
        });
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { showPosition(); });

        auto* status = new QStatusBar(this);
        status->addWidget(m_position);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(toolBar);
        layout->addWidget(m_grid);
        layout->addWidget(status);

        resize(600, 300);
        selectRow(0);
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { showPosition(); });
        showPosition();
        m_grid->setFocus();
        useEditorKeys();
    }

    const QList<ConnectionRow>& rows() const { return m_model->rows(); }

private:
    void selectRow(int row)
    {
        m_grid->setCurrentRow(row);
        showPosition();
    }

    void showPosition()
    {
        m_position->setText(
            QStringLiteral("%1 / %2").arg(m_model->rowCount()).arg(m_grid->currentRowIndex() + 1));
    }

    void newRow()
    {
        ConnectionRow row;
        if (EditConnectionRow(row, this, EditorTexts()))
            selectRow(m_model->appendRow(row));
    }

    void testRow()
    {
        const int at = m_grid->currentRowIndex();
        if (at < 0)
            return;
        const ConnectionRow& row = m_model->row(at);
        const std::optional<QString> error = TestConnection(row.params(), kTestConnection);
        if (error)
            ErrorBox(QStringLiteral("Hiba: ") + *error, this);
        else
            InfoBox(QStringLiteral("Kapcsolat vizsgálata sikeres"), this);
    }

    ConnectionRowModel* m_model;
    DataGrid* m_grid;
    QLabel* m_position;
};

} // namespace

void EditConnectionListUpd(QWidget* owner)
{
    const IniFile ini = Ini();
    ConnectionListUpdDialog dialog(ReadConnectionRows(ini, PortReading::Strict), owner);
    dialog.runModal();
    WriteConnectionRows(ini, dialog.rows());
}
