/*
 * Runs the desk's connection list editor. It is the shared list window with six columns, plus a
 * backup menu and a hidden panel for the external full-dump program. EditConnectionList reads the
 * dump program's place and the rows from the ini file, shows the dialog modally, then writes both
 * back. The table dump runs in the program with a progress callback and reports archive and SQL
 * errors itself. The full dump runs the external program and lets its failures reach the guard on
 * its button. Both dumps use the row selected when they start and a file name proposed from that
 * row's database and the current time.
 */
#include "core/clock.h"
#include "core/inifile.h"
#include "startup/backupstore.h"
#include "startup/startupwindows.h"
#include "ui/connectionlistwindow.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/windowaction.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Ini section and key under which the external dump program's place is kept between runs.
const QString kSection = QStringLiteral("frm_Adatbazis");
const QString kDumpKey = QStringLiteral("MysqlDump");
// Connection name under which this editor tests an entry, distinct from the names the first-run
// dialog and the maintenance list use.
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

ConnectionListOptions Options()
{
    ConnectionListOptions options;
    options.objectName = QStringLiteral("Tfrm_Adatbazis");
    options.caption = QStringLiteral("Tárhelyek");
    options.columns = Columns();
    // One fraction per column in the order of Columns(), summing to 1.00 of the width.
    options.columnFractions = {0.30, 0.15, 0.15, 0.10, 0.15, 0.15};
    options.size = QSize(640, 300);
    options.editorTexts = DeskConnectionEditorTexts();
    options.testConnection = kTestConnection;
    options.editsAndDeletes = true;
    // Fills the version column by reading each entry's own database.
    options.readVersion = [](QSqlDatabase db) { return ReadDatabaseVersion(db); };
    return options;
}

// The desk's list adds the backups of an entry: the table dump and the full
// dump by the external program, whose place it keeps.
class ConnectionListDialog : public ConnectionListWindow
{
public:
    ConnectionListDialog(QList<ConnectionRow> rows, const QString& dumpProgram, QWidget* owner)
        : ConnectionListWindow(Options(), std::move(rows), owner),
          m_dumpProgram(new QLineEdit(dumpProgram, this)), m_progress(new QProgressBar(this))
    {
        // The backup actions of the list are added to this button's menu.
        auto* backup = new QToolButton(this);
        backup->setObjectName(QStringLiteral("tbMentes"));
        backup->setText(QStringLiteral("Mentés"));
        backup->setPopupMode(QToolButton::InstantPopup);
        backup->setMenu(new QMenu(backup));
        // F3 runs the table dump at once; F6 only toggles the panel, and the full dump itself
        // starts from the panel's button.
        QAction* aMentes = AddWindowAction(this, "aMentes", QStringLiteral("Biztonsági mentés készítés"),
                                           QKeySequence(Qt::Key_F3), [this] { tableDump(); });
        QAction* aTeljesMentes = AddWindowAction(
            this, "aTeljesMentes", QStringLiteral("Teljes biztonsági mentés készítés"),
            QKeySequence(Qt::Key_F6), [this] { m_dumpPanel->setVisible(!m_dumpPanel->isVisible()); });
        backup->menu()->addActions({aMentes, aTeljesMentes});
        // Inserted before the close action so that closing stays the last item on the tool bar.
        toolBar()->insertWidget(closeAction(), backup);
        toolBar()->insertSeparator(closeAction());

        // Position 1 puts the panel just after the body's first widget; the progress bar goes at
        // the very end.
        body()->insertWidget(1, buildDumpPanel());
        m_progress->setObjectName(QStringLiteral("ProgressBar1"));
        m_progress->hide();
        body()->addWidget(m_progress);
    }

    // Read by EditConnectionList after the dialog has closed, so it holds whatever was last typed
    // or browsed, even after cancelling.
    QString dumpProgram() const { return m_dumpProgram->text(); }

private:
    // The settings of the external dump program, hidden until asked for.
    QWidget* buildDumpPanel()
    {
        // Assigned here, inside the constructor, before any action that toggles the panel can
        // fire.
        m_dumpPanel = new QWidget(this);
        m_dumpPanel->setObjectName(QStringLiteral("pnlMentes"));
        auto* heading = new QLabel(QStringLiteral("Biztonsági mentés készítés"), m_dumpPanel);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        // Only hides the panel; F6 shows it again.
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
        // Wrapped in Guarded because fullDump does not catch errors itself: withProgress hides the
        // bar and rethrows, and the guard reports the error.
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
        // A 0..0 range makes Qt show a busy indicator until a callback sets a real range.
        m_progress->setRange(0, 0);
        m_progress->show();
        try {
            work();
        } catch (...) {
            // Hides the bar on failure too, then passes the same exception on unchanged.
            m_progress->hide();
            throw;
        }
        m_progress->hide();
    }

    // Takes the row by the index captured before the save dialog, so the entry being dumped is the
    // one selected when the command started.
    ConnectionParams currentParams(int at) const { return row(at).params(); }

    void tableDump()
    {
        const int at = currentRowIndex();
        // Nothing is selected, so nothing happens.
        if (at < 0)
            return;
        const QString path =
            SaveFileName(QStringLiteral("Biztonsági mentés készítés"),
                         QStringLiteral("SQL file (*.sql);;Tömörített SQL file (*.zip)"),
                         ProposedBackupName(row(at).adatbazis, QDateTime(Today(), QTime::currentTime())),
                         QStringLiteral("sql"), this);
        if (path.isEmpty())
            return;
        withProgress([&] {
            try {
                // Each call sets the range to count and the value to index. For example, table 3
                // of 12 shows 3/12, which replaces the busy indicator.
                WriteTableDump(currentParams(at), path, [this](int index, int count) {
                    m_progress->setRange(0, count);
                    m_progress->setValue(index);
                    // Repaints the bar while keyboard and mouse input stay away from the window
                    // during the dump.
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                });
            } catch (const ArchiveError& e) {
                // Both error kinds are shown here, so withProgress finishes normally and hides the
                // bar.
                ErrorBox(QStringLiteral("Hiba az archiválás közben\n") + e.message(), this);
            } catch (const SqlError& e) {
                ErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
            }
        });
    }

    void fullDump()
    {
        const int at = currentRowIndex();
        if (at < 0)
            return;
        const QString path =
            SaveFileName(QStringLiteral("Biztonsági mentés készítés"), QStringLiteral("SQL file (*.sql)"),
                         ProposedBackupName(row(at).adatbazis, QDateTime(Today(), QTime::currentTime())),
                         QStringLiteral("sql"), this);
        if (path.isEmpty())
            return;
        withProgress([&] {
            // The typed path goes through DumpProgramPath before the external program is run.
            RunFullDump(DumpProgramPath(m_dumpProgram->text()), currentParams(at), path,
                        [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        });
        // Reached only when RunFullDump returned; a thrown error skips this message.
        InfoBox(QStringLiteral("A teljes mentés elkészült."), this);
    }

    QLineEdit* m_dumpProgram;
    QProgressBar* m_progress;
    // Null until buildDumpPanel runs in the constructor.
    QWidget* m_dumpPanel = nullptr;
};

} // namespace

void EditConnectionList(QWidget* owner)
{
    const IniFile ini = Ini();
    const QString dumpProgram = ini.read(kSection, kDumpKey, QString());
    ConnectionListDialog dialog(ReadConnectionRows(ini), dumpProgram, owner);
    // Whether the dialog is closed or cancelled, the lines below always run.
    dialog.runModal();
    ini.write(kSection, kDumpKey, dialog.dumpProgram());
    // The rows are written in the dialog's current order, replacing the file's list.
    WriteConnectionRows(ini, dialog.rows());
}
