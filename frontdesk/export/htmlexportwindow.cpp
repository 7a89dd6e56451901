/*
 * Shows a modal dialog that asks where to save an HTML page of a data grid, then writes the page.
 * PageOfGrid picks the grid's shown, field-bound columns with their captions, widths and
 * alignments. Each alignment is looked up by field name among the fields of the SQL query under
 * the grid's models. GridTexts then hands those columns' display texts to the "htm" writer as a
 * TableSource. While writing, the window disables its buttons and refuses to close. ExportGridHtml
 * remembers the chosen file's folder only when the dialog is accepted.
 */
#include "common/runstate.h"
#include "core/paths.h"
#include "export/exportoptions.h"
#include "export/exportwindows.h"
#include "ui/datagrid.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/focuscolor.h"
#include "writers/datasetsource.h"
#include "writers/tablewriter.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fields of the query a grid shows, through any models in between.
QList<SourceField> QueryFields(const QAbstractItemModel* model)
{
    // Sorting or filtering proxies are unwrapped down to the bottom model. If that model is not a
    // QSqlQueryModel, the field list is empty and every column aligns left.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    const auto* query = qobject_cast<const QSqlQueryModel*>(model);
    return query ? RecordFields(query->record()) : QList<SourceField>();
}

FieldAlignment AlignmentOf(const QList<SourceField>& fields, const QString& name)
{
    for (const SourceField& field : fields) {
        if (field.name == name)
            return field.alignment;
    }
    // A field name not found among the query's fields also aligns left.
    return FieldAlignment::Left;
}

// The page of a grid as the operator sees it: its shown, field-bound columns
// in grid order with their captions and widths, the cells' display texts.
struct GridPage
{
    HtmlPage page;
    QList<int> columns; // grid column of each page column
};

GridPage PageOfGrid(const DataGrid& grid)
{
    GridPage result;
    const QAbstractItemModel* model = grid.model();
    const QList<SourceField> fields = QueryFields(model);
    result.page.gridWidth = grid.width();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString field = grid.fieldName(c);
        // Columns without a field name, and hidden ones, are left out. For example, if grid
        // columns 0 to 3 have column 1 hidden, columns becomes {0, 2, 3}, so page column 1 reads
        // grid column 2.
        if (field.isEmpty() || grid.isColumnHidden(c))
            continue;
        result.columns << c;
        result.page.columns << HtmlColumn{model->headerData(c, Qt::Horizontal).toString(),
                                          grid.columnWidth(c), AlignmentOf(fields, field)};
    }
    return result;
}

// The shown texts of the page's grid columns, as the writers read a table.
class GridTexts : public TableSource
{
public:
    // Only references are kept: the model and the GridPage must outlive this source. In writePage
    // both stay alive until save returns.
    GridTexts(const QAbstractItemModel& model, const GridPage& grid) : m_model(model), m_grid(grid) {}

    bool isOpen() const override { return true; }
    // Every field is declared as text with the column's caption and alignment, because value
    // returns display strings rather than typed values.
    QList<SourceField> fields() const override
    {
        QList<SourceField> fields;
        for (const HtmlColumn& column : m_grid.page.columns)
            fields << SourceField{column.caption, column.caption, FieldKind::Text, column.alignment};
        return fields;
    }
    int rowCount() const override { return m_model.rowCount(); }
    QVariant value(int row, int field) const override
    {
        // The page column is translated to its grid column. The display role gives the text as the
        // grid shows it, not the raw database value.
        return m_model.data(m_model.index(row, m_grid.columns[field])).toString();
    }

private:
    const QAbstractItemModel& m_model;
    const GridPage& m_grid;
};

// "HTML export": asks for the file; the page writer does the rest.
class HtmlExportWindow : public DialogFrame
{
public:
    HtmlExportWindow(const DataGrid& grid, const QString& title, const QString& subtitle, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_Grid2Html"), QStringLiteral("HTML export"),
                      FrameGeometry::Position, Beall().FontSize, owner),
          m_grid(grid), m_title(title), m_subtitle(subtitle),
          // The main window's caption is the application title.
          m_applicationTitle(owner ? owner->window()->windowTitle() : QString()), m_file(new QLineEdit(this)),
          m_browse(new QToolButton(this)),
          m_openAfter(new QCheckBox(QStringLiteral("Mentés után megnyitás"), this)),
          m_mail(newButton(QStringLiteral("E-Mail"), QStringLiteral("bEMail"))),
          m_ok(newButton(QStringLiteral("OK"), QStringLiteral("bOK"))),
          m_cancel(newButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem"))),
          m_progress(new QProgressBar(this))
    {
        m_file->setObjectName(QStringLiteral("eFilenev"));
        // The proposal comes from the folder of the last accepted HTML export, or the data folder
        // when there was none.
        m_file->setText(ProposedHtmlFileName(Beall().HtmlDir, DataDir(), title));
        m_file->setMinimumWidth(340);
        m_browse->setObjectName(QStringLiteral("bTallozas"));
        m_browse->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        m_browse->setAccessibleName(QStringLiteral("Tallózás"));
        m_browse->setToolTip(QStringLiteral("Tallózás"));
        m_openAfter->setObjectName(QStringLiteral("cbMegnyitas"));
        m_openAfter->setChecked(true);
        m_ok->setDefault(true);
        m_progress->setObjectName(QStringLiteral("ProgressBar1"));
        m_progress->setValue(0);
        m_progress->setTextVisible(false);

        auto* label = new QLabel(QStringLiteral("Mentés helye"), this);
        label->setBuddy(m_file);
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(m_file, 1);
        fileRow->addWidget(m_browse);
        QHBoxLayout* buttons = ButtonRow({m_ok, m_cancel});
        buttons->insertWidget(0, m_mail);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addLayout(fileRow);
        layout->addWidget(m_openAfter);
        layout->addSpacing(8);
        layout->addLayout(buttons);
        layout->addWidget(m_progress);
        layout->setSizeConstraint(QLayout::SetFixedSize);

        connect(m_browse, &QToolButton::clicked, this, [this] { browse(); });
        connect(m_mail, &QPushButton::clicked, this, [this] { Guarded(this, [this] { mail(); }); });
        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        m_file->setFocus();
    }

    QString fileName() const { return m_file->text(); }

    // writePage pumps events, so another accept can arrive while writing; m_writing turns it into
    // a no-op. If writePage throws, DialogFrame::accept is never reached and the window stays
    // open.
    void accept() override
    {
        if (m_writing)
            return;
        Guarded(this, [this] {
            writePage();
            DialogFrame::accept();
        });
    }

    void reject() override
    {
        // Escape or closing the window during writing is ignored, so the grid and the page stay in
        // place until save returns.
        if (!m_writing)
            DialogFrame::reject();
    }

protected:
    void aboutToShow() override { InstallFocusColor(this); }

private:
    void browse()
    {
        const QString chosen =
            SaveFileName(QStringLiteral("Mentés másként"), QStringLiteral("HTML dokumentum (*.htm *.html)"),
                         m_file->text(), QStringLiteral("htm"), this);
        if (!chosen.isEmpty())
            m_file->setText(chosen);
    }

    void mail()
    {
        if (m_writing)
            return;
        // The page is being mailed, so it is not opened afterwards. A non-zero SendMail result is
        // reported as a missing mail program.
        m_openAfter->setChecked(false);
        writePage();
        if (SendMail(QStringLiteral("Html küldés"), QStringLiteral("Html küldés"), {fileName()}) != 0)
            ErrorBox(NoMailProgramText(), this);
    }

    void writePage()
    {
        // The page is rebuilt on every write, so it follows the grid's current columns, widths and
        // hidden state.
        GridPage grid = PageOfGrid(m_grid);
        grid.page.title = m_title;
        grid.page.subtitle = m_subtitle;
        grid.page.applicationTitle = m_applicationTitle;
        grid.page.written = QDateTime::currentDateTime();
        const QAbstractItemModel* model = m_grid.model();
        const int rows = model->rowCount();
        // With no rows, a 0..0 range would make QProgressBar show a busy indicator; qMax(1, rows)
        // keeps it an empty bar.
        m_progress->setRange(0, qMax(1, rows));
        m_progress->setValue(0);

        m_writing = true;
        setButtonsEnabled(false);
        // The scope guard clears m_writing and re-enables the buttons even when save throws.
        const auto done = qScopeGuard([this] {
            m_writing = false;
            setButtonsEnabled(true);
        });
        WriterOptions options;
        options.page = grid.page;
        WriterFormatFor(QStringLiteral("htm"))
            .make(options)
            ->save(fileName(), GridTexts(*model, grid), [this](int written) {
                m_progress->setValue(written);
                // Processing events lets the progress bar repaint during a long write. It is also
                // why the m_writing checks are needed.
                QCoreApplication::processEvents();
                return true;
            });
        m_progress->setValue(0);
        if (m_openAfter->isChecked())
            OpenUrl(fileName());
    }

    void setButtonsEnabled(bool enabled)
    {
        for (QWidget* w : std::initializer_list<QWidget*>{m_browse, m_mail, m_ok, m_cancel})
            w->setEnabled(enabled);
    }

    const DataGrid& m_grid;
    QString m_title;
    QString m_subtitle;
    QString m_applicationTitle;
    QLineEdit* m_file;
    QToolButton* m_browse;
    QCheckBox* m_openAfter;
    QPushButton* m_mail;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
    bool m_writing = false;
};

} // namespace

void ExportGridHtml(QWidget* owner, DataGrid* grid, const QString& title, const QString& subtitle)
{
    HtmlExportWindow window(*grid, title, subtitle, owner);
    // A cancelled or failed export leaves the remembered folder unchanged.
    if (window.runModal() == QDialog::Accepted)
        Beall().HtmlDir = FolderOfFile(window.fileName());
}
