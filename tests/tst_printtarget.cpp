// The print target dialog and the output rule of the list reports, with a
// small grouped list report printed on the test PDF queue.
#include "common/runstate.h"
#include "core/dataset.h"
#include "report/reportlayout.h"
#include "reports/printtarget.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/printedpages.h"
#include "support/testdb.h"
#include "ui/dialogframe.h"
#include "ui/messageboxes.h"
#include "ui/reportoutput.h"

#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// The report's name; the queue helpers in outputRule take it to find, wait for and remove this
// report's PDF files.
const QString kTitle = QStringLiteral("qrProbaLista");

// Uses per ticket type: a group per type with its own total, a count of all
// rows in the summary.
ReportLayout ListReport()
{
    const ReportFont font{QStringLiteral("Tahoma"), 7};
    ReportLayout layout;
    layout.name = kTitle;
    // A narrow, tall page marked as roll paper; outputRule expects the whole report on one preview
    // page.
    layout.pageSize = QSizeF(75, 1000);
    layout.margins = QMarginsF(2, 2, 2, 2);
    layout.roll = true;
    layout.pageHeader.height = 6;
    layout.pageHeader.elements << TextElement(ElementKind::Label, QStringLiteral("Jegyek felhasználása"),
                                              QRectF(0, 0, 70, 5), {QStringLiteral("Arial"), 10, true});
    ReportGroup type;
    type.field = QStringLiteral("jegy_nev");
    type.header.height = 4;
    type.header.elements << TextElement(ElementKind::Field, type.field, QRectF(0, 0, 70, 3.5), font);
    type.footer.height = 4;
    // Sums alkalom over the group's rows: with kRows the Szauna group gives 1200 + 34 = 1234,
    // printed as "Jegy összesen: 1 234", and the Uszoda group gives 5.
    type.footer.elements << TextElement(
        ElementKind::Expression,
        QStringLiteral("'Jegy összesen: ' + FORMATNUMERIC('### ##0',SUM(Qry.alkalom))"),
        QRectF(0, 0, 70, 3.5), font, Qt::AlignRight);
    layout.groups << type;
    layout.detail.height = 4;
    layout.detail.elements << TextElement(ElementKind::Field, QStringLiteral("ugyfel_nev"),
                                          QRectF(2, 0, 50, 3.5), font);
    ReportElement uses = TextElement(ElementKind::Field, QStringLiteral("alkalom"), QRectF(52, 0, 18, 3.5),
                                     font, Qt::AlignRight);
    // With this format 1200 prints as "1 200", one of the texts outputRule looks for in the PDF.
    uses.format = QStringLiteral("### ##0");
    layout.detail.elements << uses;
    layout.summary.height = 4;
    // COUNT runs over the whole report, so the three rows of kRows print as "Sorok: 3".
    layout.summary.elements << TextElement(ElementKind::Expression,
                                           QStringLiteral("'Sorok: ' + FORMATNUMERIC('0',COUNT)"),
                                           QRectF(0, 0, 70, 3.5), font, Qt::AlignRight);
    return layout;
}

// Three rows in type order, two for Szauna and one for Uszoda; a SELECT of literals reads no
// table, so the empty test database is enough to run it.
const QString kRows = QStringLiteral("SELECT 'Szauna' jegy_nev, 'Kiss Anna' ugyfel_nev, 1200 alkalom "
                                     "UNION ALL SELECT 'Szauna', 'Nagy Béla', 34 "
                                     "UNION ALL SELECT 'Uszoda', 'Tóth Ödön', 5;");

// Checks the named radio item, puts the printer name into PrinterBox unless it is empty, and only
// then presses OKButton, so the dialog closes with both choices made; an empty name leaves the box
// as it stood.
void Choose(QDialog* d, const char* item, const QString& printer = QString())
{
    Child<QRadioButton>(d, item)->setChecked(true);
    if (!printer.isEmpty())
        Child<QComboBox>(d, "PrinterBox")->setCurrentText(printer);
    Click(d, "OKButton");
}

} // namespace

class TestPrintTarget : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so each one first passes the database
    // requirement.
    void init() { OVIX_REQUIRE_DB(); }

    // The three forms: the printer box hidden, a fixed list, an editable one;
    // cancel leaves the caller's printer alone.
    void askForms()
    {
        // Each once() handler answers only the next showing of the dialog, so each of the first
        // three AskPrintTarget calls below gets its own handler and the fourth gets none.
        DialogScript dialogs;
        dialogs.once(QStringLiteral("Tfrm_NyomtatasTipus"), [](QDialog* d) {
            // As wide as its caption, which would otherwise show cut in the title bar.
            QVERIFY(ShowActive(d));
            QVERIFY2(d->width() >= CaptionWidth(d->windowTitle()), qPrintable(QString::number(d->width())));
            QVERIFY(Child<QComboBox>(d, "PrinterBox")->isHidden());
            QVERIFY(!Child<QRadioButton>(d, "ExportItem")->isChecked());
            Choose(d, "ExportItem");
        });
        // Called without a printer argument, the dialog must hide PrinterBox and return only the
        // chosen target.
        QCOMPARE(AskPrintTarget(nullptr), int(kTargetExport));

        dialogs.once(QStringLiteral("Tfrm_NyomtatasTipus"), [](QDialog* d) {
            auto* box = Child<QComboBox>(d, "PrinterBox");
            QVERIFY(!box->isEditable());
            QVERIFY(!box->isEnabled());
            // The fixed list starts on its first printer, or on -1 when the machine has none; the
            // index handed back after the call is checked the same way.
            QCOMPARE(box->currentIndex(), box->count() > 0 ? 0 : -1);
            Choose(d, "PrintItem");
            // The list stays disabled until the print item is checked.
            QVERIFY(box->isEnabled());
        });
        int index = -1;
        QCOMPARE(AskPrintTarget(nullptr, index), int(kTargetPrint));
        QCOMPARE(index, InstalledPrinterNames().isEmpty() ? -1 : 0);

        // The QString form makes the list editable, so a name that is not in it can be typed and
        // is written back into the caller's string.
        dialogs.once(QStringLiteral("Tfrm_NyomtatasTipus"), [](QDialog* d) {
            QVERIFY(Child<QComboBox>(d, "PrinterBox")->isEditable());
            Choose(d, "PreviewItem", QStringLiteral("Másik nyomtató"));
        });
        QString name = QStringLiteral("Első");
        QCOMPARE(AskPrintTarget(nullptr, name), int(kTargetPreview));
        QCOMPARE(name, QStringLiteral("Másik nyomtató"));

        // No handler answers this showing; the call must come back cancelled, with the caller's
        // name untouched.
        name = QStringLiteral("Első");
        QCOMPARE(AskPrintTarget(nullptr, name), int(kTargetCancelled));
        QCOMPARE(name, QStringLiteral("Első"));
    }

    // configured printer, preview wanted, dialog answer -> what happens.
    void outputRule_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("answer"); // the chosen item, empty: cancel
        // The names of the dialogs DialogScript saw, in order, apart from the export window;
        // printed means one PDF must reach the queue.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("printed");
        // A printer that is not installed leads straight to the preview, with no question asked
        // and nothing printed.
        QTest::newRow("not installed")
            << false << false << QString() << QStringList{QStringLiteral("PrintPreview")} << false;
        // With the printer present and no preview wanted, the report prints without any dialog.
        QTest::newRow("no preview asked") << true << false << QString() << QStringList() << true;
        QTest::newRow("asked: preview")
            << true << true << QStringLiteral("PreviewItem")
            << QStringList{QStringLiteral("Tfrm_NyomtatasTipus"), QStringLiteral("PrintPreview")} << false;
        QTest::newRow("asked: print") << true << true << QStringLiteral("PrintItem")
                                      << QStringList{QStringLiteral("Tfrm_NyomtatasTipus")} << true;
        QTest::newRow("asked: export") << true << true << QStringLiteral("ExportItem")
                                       << QStringList{QStringLiteral("Tfrm_NyomtatasTipus")} << false;
        QTest::newRow("asked: cancel")
            << true << true << QString() << QStringList{QStringLiteral("Tfrm_NyomtatasTipus")} << false;
    }
    void outputRule()
    {
        QFETCH(bool, installed);
        QFETCH(bool, preview);
        QFETCH(QString, answer);
        QFETCH(QStringList, shown);
        QFETCH(bool, printed);
        OVIX_REQUIRE_PRINTER();
        // The run record is written under a temporary directory, so the settings changed below
        // start fresh and go away with the test.
        QTemporaryDir dataDir;
        FreshRunRecord(dataDir.path());
        // The second name stands for a printer that is not installed.
        Beall().PrinterName = installed ? TestPrinter() : QStringLiteral("Nincs ilyen nyomtató");
        Beall().Preview = preview;
        TestDatabase tdb(TestDatabase::Content::Empty);
        DataSet data(tdb.connect(QStringLiteral("rows")));
        data.setSql({kRows});
        data.open();
        // Clears PDFs of this report left by an earlier run, so the checks below see only this
        // run's output.
        RemoveQueuedPdfs(kTitle);

        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        int previewPages = 0;
        // Runs at every showing of the dialog; the cancel row has no answer, so nothing is chosen
        // for it.
        dialogs.on(QStringLiteral("Tfrm_NyomtatasTipus"), [&answer](QDialog* d) {
            if (!answer.isEmpty())
                Choose(d, qPrintable(answer));
        });
        // Forces the preview to lay out its pages and records how many there are; the count stays
        // 0 when no preview opens.
        dialogs.on(QStringLiteral("PrintPreview"), [&previewPages](QDialog* d) {
            auto* widget = d->findChild<QPrintPreviewWidget*>();
            widget->updatePreview();
            previewPages = widget->pageCount();
        });
        OutputListReport(nullptr, ListReport(), data, PrinterChoice::ByIndex);

        // The export window, or its notice while it is still to come.
        QStringList seen = dialogs.shown();
        // Left out before comparing, so the sequence is the same whether the export window or only
        // its notice appeared.
        seen.removeAll(QStringLiteral("Tfrm_Hatarolt"));
        QCOMPARE(seen, shown);
        const bool exported =
            dialogs.shown().contains(QStringLiteral("Tfrm_Hatarolt")) || !boxes.recorded().isEmpty();
        // Either sign counts as an export, and one must appear for the export row and for no
        // other.
        QCOMPARE(exported, answer == QLatin1String("ExportItem"));
        // A shown preview must hold exactly one page of the short roll report.
        QCOMPARE(previewPages, shown.contains(QStringLiteral("PrintPreview")) ? 1 : 0);
        if (!printed) {
            // Rows that print nothing must leave the queue without a PDF of this report.
            QVERIFY(QueuedPdfs(kTitle).isEmpty());
            return;
        }
        // WaitForPdfs waits for the queue to produce the file; exactly one is expected.
        const QStringList pdfs = WaitForPdfs(kTitle);
        QCOMPARE(pdfs.size(), 1);
        const QString text = PdfText(pdfs.first());
        // Traced through ListReport and kRows: the header title, a customer name, 1200 in the
        // detail format, the two group totals 1234 and 5, and the count of three rows.
        for (const QString& expected : {QStringLiteral("Jegyek felhasználása"), QStringLiteral("Nagy Béla"),
                                        QStringLiteral("1 200"), QStringLiteral("Jegy összesen: 1 234"),
                                        QStringLiteral("Jegy összesen: 5"), QStringLiteral("Sorok: 3")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        // Removes this run's PDF so the next data row starts with an empty queue.
        RemoveQueuedPdfs(kTitle);
    }
};

// QTEST_MAIN creates the application object that the dialogs and the preview widget need.
QTEST_MAIN(TestPrintTarget)
#include "tst_printtarget.moc"
