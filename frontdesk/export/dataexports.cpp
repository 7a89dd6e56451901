/*
 * The "Adatexport" list window shows the csvexp definitions and narrows them by search words. It
 * runs the chosen definition into its local file, optionally followed by an FTP upload, or onto
 * the clipboard. The editing actions are visible only to master-data editors, and each one also
 * demands the system-administrator right when triggered. A save or delete refreshes the list. The
 * FTP action is shown per row from that row's ftp_kell flag, and ShowDataExports runs the window
 * modally.
 */
#include "common/rights.h"
#include "common/runstate.h"
#include "core/dataset.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/querytext.h"
#include "export/dataexporteditor.h"
#include "export/dataexportrun.h"
#include "export/dataexportstore.h"
#include "export/exportwindows.h"
#include "export/ftpupload.h"
#include "ui/listwindow.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

ListWindowSpec DataExportsSpec()
{
    // The four column shares add up to 1.0.
    ListWindowSpec spec{QStringLiteral("Tfrm_TorzsCsvExp"),
                        QStringLiteral("Adatexport"),
                        QStringLiteral("Adatexport"),
                        QStringLiteral("csvexp"),
                        QStringLiteral("csvexp_nev"),
                        DataExportListSql(),
                        {{QStringLiteral("csvexp_nev"), QStringLiteral("Export neve"), 0.35},
                         {QStringLiteral("kategoria"), QStringLiteral("Kategória"), 0.20},
                         {QStringLiteral("csopmezok"), QStringLiteral("Csoportosítás"), 0.20},
                         {QStringLiteral("summezok"), QStringLiteral("Összegzés"), 0.25}}};
    spec.fontSize = Beall().FontSize;
    return spec;
}

// "Adatexport": the saved definitions, filtered by the search words, run
// into their file (and onto their FTP server) or onto the clipboard. Only a
// system administrator changes them; master-data editors see the actions.
class DataExports : public ListWindow
{
public:
    explicit DataExports(QWidget* owner) : ListWindow(DataExportsSpec(), owner)
    {
        // Built through addEditingAction, so these three actions are shown and enabled only when
        // MayEditMasterData holds.
        addEditingAction(QStringLiteral("aUj"), QStringLiteral("Új sor"), QKeySequence(Qt::Key_Insert),
                         [this] { newRow(); });
        m_edit = addEditingAction(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"),
                                  QKeySequence(Qt::Key_F2), [this] { editRow(); });
        addEditingAction(QStringLiteral("aTorol"), QStringLiteral("Sor törlése"),
                         QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteRow(); });
        addSeparator();
        addListAction(QStringLiteral("aExport"), QStringLiteral("Export"), QKeySequence(Qt::Key_F3),
                      [this] { exportToFile(false); });
        // Kept so that currentRowChanged can show or hide it for each row.
        m_ftp = addListAction(QStringLiteral("aFTP"), QStringLiteral("FTP export"),
                              QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { exportToFile(true); });
        addListAction(QStringLiteral("aVagolap"), QStringLiteral("Vágólapra"), QKeySequence(Qt::Key_F4),
                      [this] { exportToClipboard(); });
        addSeparator();
        addCloseAction();
        openList();
    }

protected:
    void search(const QString& text) override
    {
        // The list is closed before its SQL text is changed and reopened after, so the new
        // condition takes effect on the reopen.
        data().close();
        SetWhere(data().sql(), DataExportCondition(text), true);
        openList();
        ListWindow::search(text);
    }

    void rowActivated() override
    {
        // Activating a row opens the editor only for users whose edit action is enabled; for the
        // others it does nothing.
        if (m_edit->isEnabled())
            m_edit->trigger();
    }

    void currentRowChanged() override
    {
        // While m_ftp is still unset there is no action to adjust.
        if (!m_ftp)
            return;
        // The action is offered only for a current row whose ftp_kell is exactly "I"; otherwise it
        // is hidden and disabled, so its Shift+F3 shortcut cannot fire either.
        const bool offered = data().currentRow() >= 0 &&
                             data().currentValue(QStringLiteral("ftp_kell")).toString() == QLatin1String("I");
        m_ftp->setVisible(offered);
        m_ftp->setEnabled(offered);
    }

private:
    QAction* addEditingAction(const QString& name, const QString& caption, const QKeySequence& key,
                              std::function<void()> handler)
    {
        QAction* action = addListAction(name, caption, key, std::move(handler));
        // Visibility and enabled state are decided once, when the window is built.
        action->setVisible(MayEditMasterData());
        action->setEnabled(MayEditMasterData());
        return action;
    }

    bool rowChosen()
    {
        if (data().currentRow() >= 0)
            return true;
        ErrorBox(QStringLiteral("Nincs sor kiválasztva."), this);
        return false;
    }

    void showSaved(int key)
    {
        // -1 from the editor means it was cancelled, and the list stays as it was; any other key
        // is refreshed into view and made current.
        if (key == -1)
            return;
        refreshList();
        moveToKey(key);
    }

    void newRow()
    {
        if (RequireRight(Right::Rendszergazda, this))
            showSaved(EditDataExport(this, -1));
    }

    void editRow()
    {
        if (rowChosen() && RequireRight(Right::Rendszergazda, this))
            showSaved(EditDataExport(this, currentKey()));
    }

    void deleteRow()
    {
        // The checks run in order (row, right, confirmation), so the confirmation question is
        // asked only of someone holding the right.
        if (!rowChosen() || !RequireRight(Right::Rendszergazda, this) || !ConfirmRowDelete(this))
            return;
        DeleteDataExport(currentKey());
        refreshList();
    }

    // The run's SQL errors reach the general error display; a failure while
    // writing the lines is told with "Hiba: " and ends the command, so that
    // no earlier file is uploaded and no success is reported.
    void exportToFile(bool upload)
    {
        if (!rowChosen())
            return;
        // The definition is read afresh by key, so changes saved since the list was loaded are
        // used.
        const DataExportDefinition definition = ReadDataExport(currentKey());
        DataSet query;
        OpenDataExportQuery(query, definition);
        QString fileName;
        try {
            fileName = DataExportFile(definition, DataDir());
            SaveDataExport(query, definition, fileName);
        } catch (const OvixError& e) {
            ErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
            return;
        }
        if (upload) {
            // The transfer blocks the window until it ends or times out.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            // The guard restores the cursor even when FtpUpload throws.
            const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            // The upload sends the file just written; this path is reached only through the FTP
            // action, whose availability follows ftp_kell.
            FtpUpload(FtpTargetOf(definition.ftpServer, definition.ftpUser, definition.ftpPassword,
                                  definition.ftpFolder),
                      fileName);
        }
        // Reached only when the file was written and, for an upload, FtpUpload returned without
        // throwing.
        InfoBox(QStringLiteral("Export kész."), this);
    }

    void exportToClipboard()
    {
        if (!rowChosen())
            return;
        const DataExportDefinition definition = ReadDataExport(currentKey());
        DataSet query;
        OpenDataExportQuery(query, definition);
        // The whole text is built in memory before it replaces the clipboard's content.
        QGuiApplication::clipboard()->setText(DataExportText(query, definition));
        InfoBox(QStringLiteral("Export vágólapra kész."), this);
    }

    QAction* m_edit = nullptr;
    QAction* m_ftp = nullptr;
};

} // namespace

void ShowDataExports(QWidget* owner)
{
    // The window lives on the stack and is gone once runModal returns.
    DataExports window(owner);
    window.runModal();
}
