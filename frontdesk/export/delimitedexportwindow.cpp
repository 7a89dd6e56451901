/*
 * A modal dialog writes a DataSet as a delimited or worksheet file, or copies it to the clipboard
 * as delimited text. The field list, radio groups and check boxes are gathered into one
 * DelimitedOptions by chosenOptions, and the file name's kind picks the writer. Delimited file and
 * clipboard runs go through run(), which keeps the window responsive between records, advances the
 * progress bar and lets "Megállít" stop the loop. While such a run lasts, the other buttons are
 * disabled and reject is ignored. ExportDataSet proposes a file name and shows the window.
 */
#include "common/runstate.h"
#include "core/dataset.h"
#include "core/errors.h"
#include "core/files.h"
#include "export/exportoptions.h"
#include "export/exportwindows.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/focuscolor.h"
#include "ui/messageboxes.h"
#include "writers/datasetsource.h"
#include "writers/tablewriter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSaveCaption = QStringLiteral("Mentés másként");

// "Határolt szöveg export": the operator chooses fields and options; the
// writers do the work.
class DelimitedExportWindow : public DialogFrame
{
public:
    // Every source field starts ticked, and the proposed name fills the file box; that proposal is
    // offered again when the box is found empty on export.
    DelimitedExportWindow(const DataSet& data, const QString& fileName, QWidget* owner)
        : DialogFrame(QStringLiteral("Tfrm_Hatarolt"), QStringLiteral("Határolt szöveg export"),
                      FrameGeometry::Position, Beall().FontSize, owner),
          m_source(data), m_proposedName(fileName), m_fields(new QListWidget(this)),
          m_delimiters(new QButtonGroup(this)), m_qualifiers(new QButtonGroup(this)),
          m_multiline(checkBox("Többsoros mezőket is kiírja", "cbTobbsoros", true)),
          m_fieldNames(checkBox("Eredeti mezőneveket használja", "cbMezonevek", false)),
          m_noHeader(checkBox("Fejléc nem kell (az első sorban)", "cbFejlecNemKell", false)),
          m_openAfter(checkBox("Export után megnyitás", "cbMegnyitas", false)), m_file(new QLineEdit(this)),
          m_browse(new QToolButton(this)),
          m_clipboard(newButton(QStringLiteral("Vágólapra!"), QStringLiteral("bVagolapra"))),
          m_start(newButton(QStringLiteral("Export indítás"), QStringLiteral("bExport"))),
          m_stop(newButton(QStringLiteral("Megállít"), QStringLiteral("bMegallit"))),
          m_close(newButton(QStringLiteral("Bezár"), QStringLiteral("bBezar"))),
          m_progress(new QProgressBar(this))
    {
        m_fields->setObjectName(QStringLiteral("clbMezok"));
        m_fields->setAccessibleName(QStringLiteral("Mezők"));
        // There is one item per source field, in source order, so list row i is field index i for
        // chosenOptions.
        for (const SourceField& field : m_source.fields()) {
            auto* item = new QListWidgetItem(field.name, m_fields);
            item->setCheckState(Qt::Checked);
        }
        m_file->setObjectName(QStringLiteral("eFilenev"));
        m_file->setText(fileName);
        m_file->setMinimumWidth(260);
        m_browse->setObjectName(QStringLiteral("bTallozas"));
        m_browse->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        m_browse->setAccessibleName(QStringLiteral("Tallózás"));
        m_browse->setToolTip(QStringLiteral("Tallózás"));
        m_start->setDefault(true);
        // Stop is usable only while run() is active; setRunning switches it.
        m_stop->setEnabled(false);
        m_progress->setObjectName(QStringLiteral("ProgressBar1"));
        m_progress->setValue(0);
        // The range is set per export by startProgress.
        m_progress->setTextVisible(false);

        layOut();
        connect(m_browse, &QToolButton::clicked, this, [this] { browse(); });
        connect(m_start, &QPushButton::clicked, this, [this] { Guarded(this, [this] { startExport(); }); });
        connect(m_clipboard, &QPushButton::clicked, this,
                [this] { Guarded(this, [this] { copyToClipboard(); }); });
        // Stop only clears the flag; the loop notices it at its next record callback.
        connect(m_stop, &QPushButton::clicked, this, [this] { m_running = false; });
        // Closing goes through reject, so it obeys the running check as Escape does.
        connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    }

    // QDialog sends Escape here as well, not only the Bezár button.
    void reject() override
    {
        // The loop runs inside this window's handler: "Megállít" ends it first.
        if (!m_running)
            DialogFrame::reject();
    }

protected:
    void aboutToShow() override { InstallFocusColor(this); }

private:
    QCheckBox* checkBox(const char* caption, const char* name, bool ticked)
    {
        // Captions are decoded as UTF-8 because the literals hold accented letters.
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(ticked);
        return box;
    }

    QGroupBox* radioGroup(const QString& caption, const QString& name, QButtonGroup* group,
                          const QList<std::pair<QString, QString>>& items, int checked)
    {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(name);
        auto* layout = new QVBoxLayout(box);
        for (int i = 0; i < items.size(); ++i) {
            auto* radio = new QRadioButton(items[i].first, box);
            radio->setObjectName(items[i].second);
            // Only the item at the checked index is ticked; an index outside the items leaves the
            // group with none, and checkedId is then -1.
            radio->setChecked(i == checked);
            // Each button's id is its position, so checkedId gives a 0-based code; for example,
            // "Vessző (,)" is 2, the same kind of code DelimiterOf receives from a stored
            // definition.
            group->addButton(radio, i);
            layout->addWidget(radio);
        }
        return box;
    }

    void layOut()
    {
        QPushButton* all = newButton(QStringLiteral("összes"), QStringLiteral("bOsszes"));
        QPushButton* none = newButton(QStringLiteral("egyik sem"), QStringLiteral("bEgyikSem"));
        connect(all, &QPushButton::clicked, this, [this] { tickAll(Qt::Checked); });
        connect(none, &QPushButton::clicked, this, [this] { tickAll(Qt::Unchecked); });

        QGroupBox* delimiters =
            radioGroup(QStringLiteral("Határoló karakter"), QStringLiteral("rgHatarolo"), m_delimiters,
                       {{QStringLiteral("Pontosvessző (;)"), QStringLiteral("rbPontosvesszo")},
                        {QStringLiteral("Tabulátor"), QStringLiteral("rbTabulator")},
                        {QStringLiteral("Vessző (,)"), QStringLiteral("rbVesszo")},
                        {QStringLiteral("Cső (|)"), QStringLiteral("rbCso")}},
                       0);
        QGroupBox* qualifiers =
            radioGroup(QStringLiteral("Szövegjelölő"), QStringLiteral("rgSzovegjelolo"), m_qualifiers,
                       {{QStringLiteral("Idézőjel (\")"), QStringLiteral("rbIdezojel")},
                        {QStringLiteral("Aposztróf (')"), QStringLiteral("rbAposztrof")},
                        {QStringLiteral("Semmi"), QStringLiteral("rbSemmi")}},
                       2);

        auto* fileLabel = new QLabel(QStringLiteral("Filenév"), this);
        fileLabel->setBuddy(m_file);
        auto* note = new QLabel(QStringLiteral("Excel munkalapba beilleszthető"), this);

        auto* right = new QGridLayout;
        // They act on the field list, so they stand on its side.
        auto* tickRow = new QHBoxLayout;
        tickRow->addWidget(all);
        tickRow->addWidget(none);
        tickRow->addStretch(1);
        right->addLayout(tickRow, 0, 0, 1, 2);
        right->addWidget(delimiters, 1, 0);
        right->addWidget(qualifiers, 1, 1, Qt::AlignTop);
        auto* options = new QVBoxLayout;
        for (QCheckBox* box : {m_multiline, m_fieldNames, m_noHeader, m_openAfter})
            options->addWidget(box);
        right->addLayout(options, 2, 0, 1, 2);
        right->addWidget(fileLabel, 3, 0, 1, 2);
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(m_file, 1);
        fileRow->addWidget(m_browse);
        right->addLayout(fileRow, 4, 0, 1, 2);
        auto* clipboardRow = new QHBoxLayout;
        clipboardRow->addWidget(m_clipboard);
        clipboardRow->addWidget(note, 1);
        right->addLayout(clipboardRow, 5, 0, 1, 2);
        // The empty row 6 takes the spare height, so the button row stays at the bottom.
        right->setRowStretch(6, 1);
        right->addLayout(DialogFrame::ButtonRow({m_start, m_stop, m_close}), 7, 0, 1, 2);

        auto* body = new QHBoxLayout;
        body->addWidget(m_fields, 1);
        body->addLayout(right);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(body, 1);
        layout->addWidget(m_progress);
        m_fields->setMinimumWidth(180);
        resize(620, 420);
    }

    void tickAll(Qt::CheckState state)
    {
        // This only changes the ticks; the options are read again at each export.
        for (int i = 0; i < m_fields->count(); ++i)
            m_fields->item(i)->setCheckState(state);
    }

    QList<bool> ticked() const
    {
        QList<bool> ticked;
        // There is one flag per list row, in list order.
        for (int i = 0; i < m_fields->count(); ++i)
            ticked << (m_fields->item(i)->checkState() == Qt::Checked);
        return ticked;
    }

    DelimitedOptions chosenOptions() const
    {
        // For example, with three fields where the first and third are ticked, fields becomes {0,
        // 2}. Ticking "Fejléc nem kell" sets header to false.
        DelimitedOptions options;
        options.delimiter = DelimiterOf(m_delimiters->checkedId());
        options.qualifier = QualifierOf(m_qualifiers->checkedId());
        const QList<bool> fields = ticked();
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i])
                options.fields << i;
        }
        options.fieldNames = m_fieldNames->isChecked();
        options.header = !m_noHeader->isChecked();
        options.multiline = m_multiline->isChecked();
        return options;
    }

    QString askFileName(const QString& proposed)
    {
        // The callers treat an empty result as a cancelled dialog.
        return SaveFileName(kSaveCaption, ExportFileFilter(), proposed, QStringLiteral("csv"), this);
    }

    void browse()
    {
        const QString chosen = askFileName(m_file->text());
        if (!chosen.isEmpty())
            m_file->setText(chosen);
    }

    void startExport()
    {
        // An empty box asks for a name starting from the original proposal; cancelling ends the
        // export with nothing written.
        if (m_file->text().isEmpty()) {
            const QString chosen = askFileName(m_proposedName);
            if (chosen.isEmpty())
                return;
            m_file->setText(chosen);
        }
        const QString fileName = m_file->text();
        bool written = false;
        // The file name's kind chooses the path: refusal, worksheet writer or delimited writer.
        switch (ExportFileKindOf(fileName)) {
        case ExportFileKind::Refused:
            ErrorBox(QStringLiteral("Ebben a verzióban ez nem támogatott."), this);
            break;
        case ExportFileKind::Worksheet:
            // A worksheet is written outside run(): the buttons stay enabled and Stop is not
            // offered, though the bar still counts.
            written = writeWorksheet(fileName);
            break;
        case ExportFileKind::Delimited:
            // run() reports false only after catching OvixError, so a run ended by Stop still
            // counts as written.
            written = run([&](const DelimitedProceed& proceed) {
                WriterOptions options;
                options.delimited = chosenOptions();
                WriterFormatOf(fileName).make(options)->save(fileName, m_source, proceed);
            });
            if (written)
                InfoBox(fileName + QStringLiteral(" file kész."), this);
            break;
        }
        // Only a file just written is opened: never an earlier one of that name.
        if (written && m_openAfter->isChecked()) {
            OpenUrl(fileName);
            // After the file is opened the dialog closes as accepted.
            accept();
        }
    }

    bool writeWorksheet(const QString& fileName)
    {
        startProgress();
        try {
            WriterOptions options;
            options.fields = chosenOptions().fields;
            // The callback always returns true, so a worksheet write runs through every record.
            WriterFormatOf(fileName).make(options)->save(fileName, m_source, [this](int) {
                m_progress->setValue(m_progress->value() + 1);
                return true;
            });
        } catch (const OvixError& e) {
            ErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
            return false;
        }
        // The bar is reset only on success; after an error it stays where the write stopped.
        m_progress->setValue(0);
        return true;
    }

    void copyToClipboard()
    {
        QString text;
        // text is assigned only if DelimitedText returns; after an OvixError, copied is false and
        // the clipboard is left untouched.
        const bool copied = run([&](const DelimitedProceed& proceed) {
            text = DelimitedText(m_source, ClipboardOptions(chosenOptions()), proceed);
        });
        if (!copied)
            return;
        QGuiApplication::clipboard()->setText(text);
        InfoBox(QStringLiteral("Adatok vágólapra másolása kész."), this);
    }

    // The record loop: the window stays painted and "Megállít" ends it before
    // the next record; what was gathered until then is still written.
    bool run(const std::function<void(const DelimitedProceed&)>& write)
    {
        setRunning(true);
        // The guard resets the bar and re-enables the buttons on every exit, including one by an
        // exception other than OvixError.
        const auto done = qScopeGuard([this] {
            m_progress->setValue(0);
            setRunning(false);
        });
        startProgress();
        bool ok = true;
        try {
            write([this](int) {
                // Processing events repaints the window and delivers a Stop click; the other
                // buttons are disabled, so nothing else can start inside the loop.
                QCoreApplication::processEvents();
                // Returning false asks the writer to stop before the next record.
                if (!m_running)
                    return false;
                m_progress->setValue(m_progress->value() + 1);
                return true;
            });
        } catch (const OvixError& e) {
            ErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
            ok = false;
        }
        return ok;
    }

    void startProgress()
    {
        // qMax keeps a real range for an empty source: 0 rows gives 0..1 rather than 0..0, which
        // QProgressBar would show as a busy indicator.
        m_progress->setRange(0, qMax(1, m_source.rowCount()));
        m_progress->setValue(0);
    }

    void setRunning(bool running)
    {
        m_running = running;
        m_stop->setEnabled(running);
        // Close and Browse are disabled too, so the file and the window stay as they are until the
        // loop ends.
        for (QWidget* w : std::initializer_list<QWidget*>{m_start, m_clipboard, m_close, m_browse})
            w->setEnabled(!running);
    }

    DataSetSource m_source;
    QString m_proposedName;
    QListWidget* m_fields;
    QButtonGroup* m_delimiters;
    QButtonGroup* m_qualifiers;
    QCheckBox* m_multiline;
    QCheckBox* m_fieldNames;
    QCheckBox* m_noHeader;
    QCheckBox* m_openAfter;
    QLineEdit* m_file;
    QToolButton* m_browse;
    QPushButton* m_clipboard;
    QPushButton* m_start;
    QPushButton* m_stop;
    QPushButton* m_close;
    QProgressBar* m_progress;
    // True only while run() is active; Stop clears it to end the loop.
    bool m_running = false;
};

} // namespace

void ExportDataSet(QWidget* owner, DataSet& data, const QString& fileName)
{
    // An empty name is replaced by a proposal made from the documents folder and the home path.
    const QString proposed =
        fileName.isEmpty() ? ProposedExportFileName(DocumentsFolder(), QDir::homePath()) : fileName;
    DelimitedExportWindow window(data, proposed, owner);
    // The window lives on the stack and closes when runModal returns.
    window.runModal();
}
