/*
 * Asks where a report should go (preview, printer or CSV export) and sends it there.
 * PrintTargetDialog has three forms chosen by PrinterChoice: no printer box, a fixed list picked
 * by index, or an editable list picked by name. Each AskPrintTarget overload sets the box from the
 * caller's value and writes the choice back only when not cancelled. OutputReport turns the
 * returned code into an output. OutputListReport and OutputAskedReport decide from the settings
 * whether to ask.
 */
#include "reports/printtarget.h"

#include "common/runstate.h"
#include "export/exportwindows.h"
#include "report/reportrows.h"
#include "ui/dialogframe.h"
#include "ui/reportoutput.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The dialog in one of its three forms; the printer box is filled by the
// caller's form.
class PrintTargetDialog : public DialogFrame
{
public:
    explicit PrintTargetDialog(QWidget* owner, PrinterChoice choice)
        : DialogFrame(QStringLiteral("Tfrm_NyomtatasTipus"), QStringLiteral("Nyomtatás típusa"),
                      FrameGeometry::Position, Beall().FontSize, owner)
    {
        auto* group = new QGroupBox(QStringLiteral("Nyomtatás típusa"), this);
        group->setObjectName(QStringLiteral("RadioGroup1"));
        auto* groupLayout = new QVBoxLayout(group);
        const QList<std::pair<QString, QStyle::StandardPixmap>> items = {
            {QStringLiteral("Nyomtatási kép"), QStyle::SP_FileDialogContentsView},
            {QStringLiteral("Nyomtatás"), QStyle::SP_DialogSaveButton},
            {QStringLiteral("Excelbe (CSV)"), QStyle::SP_FileDialogDetailedView}};
        const QStringList names = {QStringLiteral("PreviewItem"), QStringLiteral("PrintItem"),
                                   QStringLiteral("ExportItem")};
        // Each radio button's id is its position, 0 to 2, and names is indexed the same way. So
        // items and names must stay in step, and the kTarget codes used below must equal these
        // positions.
        for (int code = 0; code < items.size(); ++code) {
            auto* item = new QRadioButton(items[code].first, group);
            item->setObjectName(names[code]);
            m_items.addButton(item, code);
            groupLayout->addWidget(item);
        }
        m_items.button(kTargetPreview)->setChecked(true);

        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("Image1"));
        m_picture->setAlignment(Qt::AlignCenter);

        m_printerLabel = new QLabel(QStringLiteral("Nyomtató"), this);
        m_printerLabel->setObjectName(QStringLiteral("PrinterLabel"));
        m_printer = new QComboBox(this);
        m_printer->setObjectName(QStringLiteral("PrinterBox"));
        m_printer->addItems(InstalledPrinterNames());
        // Only the by-name form lets a printer be typed; the label and box are hidden when no
        // printer is asked for.
        m_printer->setEditable(choice == PrinterChoice::ByName);
        m_printerLabel->setBuddy(m_printer);
        m_printerLabel->setVisible(choice != PrinterChoice::None);
        m_printer->setVisible(choice != PrinterChoice::None);

        QPushButton* ok = newButton(QStringLiteral("OK"), QStringLiteral("OKButton"));
        ok->setDefault(true);
        QPushButton* cancel = newButton(QStringLiteral("Mégsem"), QStringLiteral("CancelButton"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto* body = new QHBoxLayout;
        body->addWidget(group, 1);
        body->addWidget(m_picture);
        auto* printerRow = new QHBoxLayout;
        printerRow->addWidget(m_printerLabel);
        printerRow->addWidget(m_printer, 1);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(body);
        layout->addLayout(printerRow);
        layout->addLayout(ButtonRow({ok, cancel}));

        // Only the button being switched on updates the picture. The printer box is enabled only
        // while printing is chosen.
        connect(&m_items, &QButtonGroup::idToggled, this, [this, items](int code, bool on) {
            if (!on)
                return;
            m_picture->setPixmap(style()->standardIcon(items[code].second).pixmap(48, 48));
            m_printerLabel->setEnabled(code == kTargetPrint);
            m_printer->setEnabled(code == kTargetPrint);
        });
        // Preview was checked before the handler above was connected, so its picture and the
        // disabled printer box are set here by hand.
        m_picture->setPixmap(style()->standardIcon(items[0].second).pixmap(48, 48));
        m_printerLabel->setEnabled(false);
        m_printer->setEnabled(false);
    }

    QComboBox* printerBox() const { return m_printer; }

    // Returns the checked id, always one of the radio positions since preview starts checked, or
    // kTargetCancelled when the dialog is not accepted.
    int run() { return runModal() == QDialog::Accepted ? m_items.checkedId() : kTargetCancelled; }

private:
    QButtonGroup m_items;
    QLabel* m_picture = nullptr;
    QLabel* m_printerLabel = nullptr;
    QComboBox* m_printer = nullptr;
};

} // namespace

int AskPrintTarget(QWidget* owner)
{
    return PrintTargetDialog(owner, PrinterChoice::None).run();
}

int AskPrintTarget(QWidget* owner, int& printerIndex)
{
    PrintTargetDialog dialog(owner, PrinterChoice::ByIndex);
    QComboBox* box = dialog.printerBox();
    // An index out of range, such as -1 for an unknown printer, starts on the first entry. The
    // caller's index is overwritten only when not cancelled.
    box->setCurrentIndex(printerIndex >= 0 && printerIndex < box->count() ? printerIndex : 0);
    const int code = dialog.run();
    if (code != kTargetCancelled)
        printerIndex = box->currentIndex();
    return code;
}

int AskPrintTarget(QWidget* owner, QString& printerName)
{
    PrintTargetDialog dialog(owner, PrinterChoice::ByName);
    QComboBox* box = dialog.printerBox();
    // An empty name starts on the first printer. Otherwise the name goes into the editable box as
    // text, even if no installed printer matches it.
    if (printerName.isEmpty())
        box->setCurrentIndex(0);
    else
        box->setCurrentText(printerName);
    const int code = dialog.run();
    if (code != kTargetCancelled)
        printerName = box->currentText();
    return code;
}

void OutputReport(QWidget* owner, int code, const ReportLayout& layout, DataSet& data, const QString& printer)
{
    // The rows are wrapped before the switch, even for export, which takes the data set itself.
    // Cancel or any unknown code outputs nothing.
    const DataSetRows rows(data);
    switch (code) {
    case kTargetPreview:
        PreviewReport(layout, rows, printer, owner);
        break;
    case kTargetPrint:
        PrintReport(layout, rows, printer);
        break;
    case kTargetExport:
        ExportDataSet(owner, data, QString());
        break;
    default:
        break;
    }
}

void OutputListReport(QWidget* owner, const ReportLayout& layout, DataSet& data, PrinterChoice choice)
{
    const QString configured = Beall().PrinterName;
    // If the configured printer is missing, no dialog appears and the report goes straight to
    // preview with no printer name. With preview turned off, it prints straight to the configured
    // printer.
    if (!IsPrinterInstalled(configured)) {
        OutputReport(owner, kTargetPreview, layout, data, QString());
        return;
    }
    if (!Beall().Preview) {
        OutputReport(owner, kTargetPrint, layout, data, configured);
        return;
    }
    QString printer = configured;
    int code = kTargetCancelled;
    switch (choice) {
    case PrinterChoice::None:
        code = AskPrintTarget(owner);
        break;
    case PrinterChoice::ByIndex: {
        const QStringList installed = InstalledPrinterNames();
        // The configured printer is installed at this point, so its index is found. value(index,
        // configured) still falls back to it if the index is outside the list.
        int index = int(installed.indexOf(configured));
        code = AskPrintTarget(owner, index);
        printer = installed.value(index, configured);
        break;
    }
    case PrinterChoice::ByName:
        code = AskPrintTarget(owner, printer);
        // A typed name that is not installed leaves the configured printer.
        if (!IsPrinterInstalled(printer))
            printer = configured;
        break;
    }
    OutputReport(owner, code, layout, data, printer);
}

void OutputAskedReport(QWidget* owner, const ReportLayout& layout, DataSet& data)
{
    // Always shows the dialog, whatever the preview setting, starting from the configured printer.
    // On cancel the code makes OutputReport do nothing.
    QString printer = Beall().PrinterName;
    const int code = AskPrintTarget(owner, printer);
    // A typed name that is not installed leaves the report on its printer.
    if (!IsPrinterInstalled(printer))
        printer = Beall().PrinterName;
    OutputReport(owner, code, layout, data, printer);
}
