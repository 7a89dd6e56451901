/*
 * Prints a rendered report and shows its preview. PrintReport lays the rows out as ReportPages on
 * a new QPrinter and sends them through PrintOnQueue: one job for a sheet report, one job per page
 * for a roll. PreviewReport runs ReportPreview modally through ExecDialog. The dialog paints every
 * page into a QPrintPreviewWidget, and its print action calls PrintReport on the printer chosen in
 * its combo box, then closes the dialog as accepted.
 */
#include "ui/reportoutput.h"

#include "report/renderreport.h"
#include "ui/errorguard.h"
#include "ui/execdialog.h"
#include "ui/printqueue.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// Full page puts the painting origin at the paper's corner rather than inside the printable
// margins.
std::unique_ptr<QPrinter> NewPrinter(const QString& printerName, const QString& jobName)
{
    auto printer =
        std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setFullPage(true);
    return printer;
}

// The preview window: the report's pages, whose zoom, page and printer the
// operator chooses, and printing as PrintReport prints.
class ReportPreview : public QDialog
{
public:
    // The layout and rows are held by reference, so they must outlive the dialog; PreviewReport
    // keeps the dialog on its stack only for the modal run.
    ReportPreview(const ReportLayout& layout, const ReportRows& rows, const QString& printerName,
                  QWidget* owner)
        : QDialog(owner), m_layout(layout), m_rows(rows), m_printer(QPrinter::HighResolution)
    {
        setObjectName(QStringLiteral("PrintPreview"));
        setWindowTitle(QStringLiteral("Nyomtatási kép - %1").arg(layout.documentName()));
        // An empty or unknown name leaves the printer on Qt's own default choice.
        if (IsPrinterInstalled(printerName))
            m_printer.setPrinterName(printerName);
        m_printer.setDocName(layout.jobName());
        m_printer.setFullPage(true);
        // The pages are laid out once against m_printer, before the view exists; the view later
        // asks for them through paintRequested.
        m_pages = std::make_unique<ReportPages>(layout, rows, m_printer);

        m_view = new QPrintPreviewWidget(&m_printer, this);
        m_view->setObjectName(QStringLiteral("PreviewPages"));
        // A device keeps one paper size for all its pages: every piece of a
        // roll is shown as long as the longest, so none is cut short.
        connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
            // Painted inside Qt's event handling: no exception may leave.
            Guarded(this, [&] {
                // With no pages nothing is painted, since the last index would be -1.
                if (m_pages->count() > 0)
                    m_pages->paint(*target, 0, m_pages->count() - 1, RollPageLength::Longest);
            });
        });
        const auto zoom = m_layout.roll ? QPrintPreviewWidget::FitToWidth : QPrintPreviewWidget::FitInView;
        m_view->setZoomMode(zoom);

        m_printers = new QComboBox(this);
        m_printers->setObjectName(QStringLiteral("PreviewPrinterBox"));
        m_printers->addItems(InstalledPrinterNames());
        m_printers->setCurrentText(m_printer.printerName());
        auto* printerLabel = new QLabel(QStringLiteral("Nyomtató:"), this);
        printerLabel->setBuddy(m_printers);

        // Printing above, the view below: neither row hides the other's buttons.
        auto* printing = new QToolBar(this);
        printing->setToolButtonStyle(Qt::ToolButtonTextOnly);
        printing->addWidget(printerLabel);
        printing->addWidget(m_printers);
        QAction* print = addTool(
            printing, QStringLiteral("aNyomtat"), QStringLiteral("Nyomtatás"), [this] { printReport(); },
            QKeySequence::Print);
        // With no printer installed the box is empty and printing stays disabled, because
        // PrintReport takes its name from the box.
        print->setEnabled(m_printers->count() > 0);
        addTool(printing, QStringLiteral("aBezar"), QStringLiteral("Bezár"), [this] { reject(); });

        auto* viewing = new QToolBar(this);
        viewing->setToolButtonStyle(Qt::ToolButtonTextOnly);
        addTool(viewing, QStringLiteral("aOldalszelesseg"), QStringLiteral("Oldalszélesség"),
                [this] { m_view->fitToWidth(); });
        addTool(viewing, QStringLiteral("aEgeszOldal"), QStringLiteral("Egész oldal"),
                [this] { m_view->fitInView(); });
        addTool(
            viewing, QStringLiteral("aNagyit"), QStringLiteral("Nagyítás"), [this] { m_view->zoomIn(); },
            QKeySequence::ZoomIn);
        addTool(
            viewing, QStringLiteral("aKicsinyit"), QStringLiteral("Kicsinyítés"),
            [this] { m_view->zoomOut(); }, QKeySequence::ZoomOut);
        viewing->addSeparator();
        addTool(
            viewing, QStringLiteral("aElozoOldal"), QStringLiteral("Előző"),
            [this] { m_view->setCurrentPage(m_view->currentPage() - 1); }, QKeySequence(Qt::Key_PageUp));
        addTool(
            viewing, QStringLiteral("aKovetkezoOldal"), QStringLiteral("Következő"),
            [this] { m_view->setCurrentPage(m_view->currentPage() + 1); }, QKeySequence(Qt::Key_PageDown));

        auto* layoutBox = new QVBoxLayout(this);
        layoutBox->setContentsMargins(0, 0, 0, 0);
        layoutBox->setSpacing(0);
        layoutBox->addWidget(printing);
        layoutBox->addWidget(viewing);
        layoutBox->addWidget(m_view, 1);

        // A roll is read down a narrow window; a sheet takes most of the screen.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        // For example, on an available area of 1920 by 1040, a roll gets 700 by 936 and a sheet
        // gets 1536 by 832.
        resize(m_layout.roll ? QSize(qMin(screen.width(), 700), screen.height() * 9 / 10) : screen * 8 / 10);
    }

private:
    QAction* addTool(QToolBar* tools, const QString& name, const QString& caption,
                     const std::function<void()>& run, const QKeySequence& key = QKeySequence())
    {
        QAction* action = tools->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, run);
        return action;
    }

    void printReport()
    {
        // Guarded keeps an exception thrown by PrintReport from leaving the slot; accept() comes
        // after the print, so a refused job leaves the preview open.
        Guarded(this, [this] {
            PrintReport(m_layout, m_rows, m_printers->currentText());
            accept();
        });
    }

    const ReportLayout& m_layout;
    const ReportRows& m_rows;
    QPrinter m_printer;
    std::unique_ptr<ReportPages> m_pages;
    QPrintPreviewWidget* m_view = nullptr;
    QComboBox* m_printers = nullptr;
};

} // namespace

QStringList InstalledPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool IsPrinterInstalled(const QString& name)
{
    // An empty name returns false before the installed printers are asked for.
    return !name.isEmpty() && InstalledPrinterNames().contains(name);
}

void PrintReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName)
{
    std::unique_ptr<QPrinter> printer = NewPrinter(printerName, layout.jobName());
    const ReportPages pages(layout, rows, *printer);
    // A print job carries one paper size: each piece of a roll, as long as
    // its own bands, goes to the printer as a job of its own, named with
    // its place when there are several.
    const int jobs = layout.roll ? pages.count() : qMin(pages.count(), 1);
    // For a roll of 3 pages, jobs is 3 and the jobs are named "title (1/3)" to "title (3/3)". A
    // sheet report of 5 pages gives one job with all 5 pages and the plain title. An empty report
    // gives no job and no error.
    for (int job = 0; job < jobs; ++job) {
        const QString piece = QStringLiteral("%1 (%2/%3)").arg(layout.jobName()).arg(job + 1).arg(jobs);
        // Job 0 reuses the printer the pages were laid out on; when it is the only job, it keeps
        // the plain title.
        if (job > 0)
            printer = NewPrinter(printerName, piece);
        else if (jobs > 1)
            printer->setDocName(piece);
        // PrintOnQueue throws on a refusal, so the later pieces of a roll are not sent after a
        // refused one.
        PrintOnQueue(printerName, [&] {
            if (layout.roll)
                pages.paint(*printer, job, job);
            else
                pages.paint(*printer, 0, pages.count() - 1);
            // A printer in the Error state counts as a failed device, which makes PrintOnQueue
            // throw.
            return printer->printerState() != QPrinter::Error;
        });
    }
}

void PreviewReport(const ReportLayout& layout, const ReportRows& rows, const QString& printerName,
                   QWidget* owner)
{
    ReportPreview preview(layout, rows, printerName, owner);
    ExecDialog(&preview);
}
