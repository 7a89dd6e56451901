#include "startup/connectionlisteditor.h"

#include "core/clock.h"
#include "core/inifile.h"
#include "startup/backupstore.h"
#include "startup/startupsteps.h"
#include "ui/connectionentryeditor.h"
#include "ui/connectionrows.h"
#include "ui/connectiontest.h"
#include "ui/datagrid.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/windowaction.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("frm_Adatbazis");
const QString kDumpKey = QStringLiteral("MysqlDump");
const QString kTestConnection = QStringLiteral("frm_Adatbazis_teszt");

QList<ConnectionColumnCaption> Columns()
{
    return {{ConnectionColumn::Adatbazisnev, QStringLiteral("Megjelenített név")},
            {ConnectionColumn::Adatbazis, QStringLiteral("Adatbázis / tárhely")},
            {ConnectionColumn::Kiszolgalo, QStringLiteral("Kiszolgáló")},
            {ConnectionColumn::Port, QStringLiteral("Port")},
            {ConnectionColumn::Felhasznalo, QStringLiteral("Felhasználó")},
            {ConnectionColumn::Verzio, QStringLiteral("Verzió")}};
}

// The connection windows keep the font size 9 whatever the desk's is.
class ConnectionListDialog : public DialogFrame
{
public:
    ConnectionListDialog(QList<ConnectionRow> rows, const QString& dumpProgram, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_Adatbazis"), QStringLiteral("Tárhelyek"), FrameGeometry::Bounds, 9,
                      owner),
          m_model(new ConnectionRowModel(std::move(rows), Columns(), this)), m_grid(new DataGrid(this)),
          m_dumpProgram(new QLineEdit(dumpProgram, this)), m_progress(new QProgressBar(this))
    {
        m_grid->setObjectName(QStringLiteral("DBGrid1"));
        m_grid->setModel(m_model);
        m_grid->verticalHeader()->hide();
        m_grid->horizontalHeader()->setSectionsClickable(true);
        HighlightColumn(m_grid, 0);
        SetColumnFractions(m_grid, {0.30, 0.15, 0.15, 0.10, 0.15, 0.15}, WidthRounding::HalfEven, 44);

        QAction* aUj = AddWindowAction(this, "aUj", QStringLiteral("Új"), QKeySequence(Qt::Key_Insert),
                                       [this] { newRow(); });
        QAction* aSzerkeszt = AddWindowAction(this, "aSzerkeszt", QStringLiteral("Szerkeszt"),
                                              QKeySequence(Qt::Key_F2), [this] { editRow(); });
        QAction* aTorol = AddWindowAction(this, "aTorol", QStringLiteral("Töröl"),
                                          QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteRow(); });
        QAction* aTeszt = AddWindowAction(this, "aTeszt", QStringLiteral("Teszt"),
                                          QKeySequence(Qt::CTRL | Qt::Key_T), [this] { testRow(); });
        QAction* aBezar = AddWindowAction(this, "aBezar", QStringLiteral("Bezár"),
                                          QKeySequence(Qt::Key_Escape), [this] { reject(); });
        const QList<QAction*> order{aUj, aSzerkeszt, aTorol, nullptr, aTeszt, nullptr, aBezar};

        auto* toolBar = new QToolBar(this);
        toolBar->setObjectName(QStringLiteral("ToolBar1"));
        toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* popup = new QMenu(this);
        popup->setObjectName(QStringLiteral("PopupMenu1"));
        for (QAction* a : order) {
            if (a) {
                toolBar->addAction(a);
                popup->addAction(a);
            } else {
                toolBar->addSeparator();
                popup->addSeparator();
            }
        }
        // The backup actions of the list are added to this button's menu.
        auto* backup = new QToolButton(this);
        backup->setObjectName(QStringLiteral("tbMentes"));
        backup->setText(QStringLiteral("Mentés"));
        backup->setPopupMode(QToolButton::InstantPopup);
        backup->setMenu(new QMenu(backup));
        QAction* aMentes = AddWindowAction(this, "aMentes", QStringLiteral("Biztonsági mentés készítés"),
                                           QKeySequence(Qt::Key_F3), [this] { tableDump(); });
        QAction* aTeljesMentes = AddWindowAction(
            this, "aTeljesMentes", QStringLiteral("Teljes biztonsági mentés készítés"),
            QKeySequence(Qt::Key_F6), [this] { m_dumpPanel->setVisible(!m_dumpPanel->isVisible()); });
        backup->menu()->addActions({aMentes, aTeljesMentes});
        toolBar->insertWidget(aBezar, backup);
        toolBar->insertSeparator(aBezar);

        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this,
                [this, popup](const QPoint& at) { popup->exec(m_grid->viewport()->mapToGlobal(at)); });
        connect(m_grid, &QAbstractItemView::doubleClicked, this,
                [this] { Guarded(this, [this] { editRow(); }); });
        connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            m_model->sortBySection(column);
            HighlightColumn(m_grid, column);
            m_grid->setCurrentRow(0);
        });

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(toolBar);
        layout->addWidget(buildDumpPanel());
        layout->addWidget(m_grid);
        m_progress->setObjectName(QStringLiteral("ProgressBar1"));
        m_progress->hide();
        layout->addWidget(m_progress);

        resize(640, 300);
        m_grid->setCurrentRow(0);
        m_grid->setFocus();
    }

    const QList<ConnectionRow>& rows() const { return m_model->rows(); }
    QString dumpProgram() const { return m_dumpProgram->text(); }

private:
    // The settings of the external dump program, hidden until asked for.
    QWidget* buildDumpPanel()
    {
        m_dumpPanel = new QWidget(this);
        m_dumpPanel->setObjectName(QStringLiteral("pnlMentes"));
        auto* heading = new QLabel(QStringLiteral("Biztonsági mentés készítés"), m_dumpPanel);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        QPushButton* hide = newButton(QStringLiteral("x"), QStringLiteral("btMentesBezar"), m_dumpPanel);
        hide->setFixedWidth(24);
        connect(hide, &QPushButton::clicked, m_dumpPanel, &QWidget::hide);
        auto* label = new QLabel(QStringLiteral("MySQLDump.exe program helye"), m_dumpPanel);
        label->setBuddy(m_dumpProgram);
        m_dumpProgram->setObjectName(QStringLiteral("edMysqlDump"));
        QPushButton* browse = newButton(QStringLiteral("..."), QStringLiteral("btTallozas"), m_dumpPanel);
        browse->setAccessibleName(QStringLiteral("Tallózás"));
        connect(browse, &QPushButton::clicked, this, [this] {
            const QString path = OpenFileName(QStringLiteral("Adatbázis visszaállítás"),
                                              QStringLiteral("mysqldump (mysqldump mariadb-dump)"),
                                              QFileInfo(m_dumpProgram->text()).path(), this);
            if (!path.isEmpty())
                m_dumpProgram->setText(path);
        });
        QPushButton* run = newButton(QStringLiteral("Teljes mentés futtatása"),
                                     QStringLiteral("btTeljesMentes"), m_dumpPanel);
        connect(run, &QPushButton::clicked, this, [this] { Guarded(this, [this] { fullDump(); }); });

        auto* top = new QHBoxLayout;
        top->addWidget(heading, 1);
        top->addWidget(hide);
        auto* program = new QHBoxLayout;
        program->addWidget(m_dumpProgram, 1);
        program->addWidget(browse);
        auto* panel = new QVBoxLayout(m_dumpPanel);
        panel->addLayout(top);
        panel->addWidget(label);
        panel->addLayout(program);
        panel->addWidget(run, 0, Qt::AlignLeft);
        m_dumpPanel->hide();
        return m_dumpPanel;
    }

    // Shows the progress bar while `work` runs.
    template <class F> void withProgress(F&& work)
    {
        m_progress->setRange(0, 0);
        m_progress->show();
        try {
            work();
        } catch (...) {
            m_progress->hide();
            throw;
        }
        m_progress->hide();
    }

    ConnectionParams currentParams(int at) const { return m_model->row(at).params(); }

    void tableDump()
    {
        const int at = m_grid->currentRowIndex();
        if (at < 0)
            return;
        const QString path = SaveFileName(
            QStringLiteral("Biztonsági mentés készítés"),
            QStringLiteral("SQL file (*.sql);;Tömörített SQL file (*.zip)"),
            ProposedBackupName(m_model->row(at).adatbazis, QDateTime(Today(), QTime::currentTime())),
            QStringLiteral("sql"), this);
        if (path.isEmpty())
            return;
        withProgress([&] {
            try {
                WriteTableDump(currentParams(at), path, [this](int index, int count) {
                    m_progress->setRange(0, count);
                    m_progress->setValue(index);
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                });
            } catch (const ArchiveError& e) {
                ErrorBox(QStringLiteral("Hiba az archiválás közben\n") + e.message(), this);
            } catch (const SqlError& e) {
                ErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
            }
        });
    }

    void fullDump()
    {
        const int at = m_grid->currentRowIndex();
        if (at < 0)
            return;
        const QString path = SaveFileName(
            QStringLiteral("Biztonsági mentés készítés"), QStringLiteral("SQL file (*.sql)"),
            ProposedBackupName(m_model->row(at).adatbazis, QDateTime(Today(), QTime::currentTime())),
            QStringLiteral("sql"), this);
        if (path.isEmpty())
            return;
        withProgress([&] {
            RunFullDump(DumpProgramPath(m_dumpProgram->text()), currentParams(at), path,
                        [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        });
        InfoBox(QStringLiteral("A teljes mentés elkészült."), this);
    }

    void newRow()
    {
        ConnectionRow row;
        if (!EditConnectionRow(row, this))
            return;
        m_grid->setCurrentRow(m_model->appendRow(row));
    }

    void editRow()
    {
        const int at = m_grid->currentRowIndex();
        if (at < 0)
            return;
        ConnectionRow row = m_model->row(at);
        if (EditConnectionRow(row, this))
            m_model->setRow(at, row);
    }

    void deleteRow()
    {
        const int at = m_grid->currentRowIndex();
        if (at < 0)
            return;
        if (!QuestionBox(QStringLiteral("Valóban töröljem az adatbázist a listából?"),
                         QStringLiteral("Megerősítés"), this))
            return;
        m_model->removeRowAt(at);
        m_grid->setCurrentRow(qMin(at, m_model->rowCount() - 1));
    }

    // A failed open is reported with the server's message; the version read
    // that follows tries once more and its failure goes to the general display.
    void testRow()
    {
        const int at = m_grid->currentRowIndex();
        if (at < 0)
            return;
        ConnectionRow row = m_model->row(at);
        ConnectionCloser closer(kTestConnection);
        const std::optional<QString> error = TryOpenConnection(row.params(), kTestConnection);
        if (error)
            ErrorBox(QStringLiteral("Hiba: ") + *error, this);
        const QString version = ReadDatabaseVersion(QSqlDatabase::database(kTestConnection, false));
        if (!version.isEmpty()) {
            row.verzio = version;
            m_model->setRow(at, row);
        }
        if (!error)
            InfoBox(QStringLiteral("Kapcsolat vizsgálata sikeres"), this);
    }

    ConnectionRowModel* m_model;
    DataGrid* m_grid;
    QLineEdit* m_dumpProgram;
    QProgressBar* m_progress;
    QWidget* m_dumpPanel = nullptr;
};

} // namespace

void EditConnectionList(QWidget* owner)
{
    const IniFile ini = Ini();
    const QString dumpProgram = ini.read(kSection, kDumpKey, QString());
    ConnectionListDialog dialog(ReadConnectionRows(ini), dumpProgram, owner);
    dialog.runModal();
    ini.write(kSection, kDumpKey, dialog.dumpProgram());
    WriteConnectionRows(ini, dialog.rows());
}
