// The settings window "Beállítások": the desk's own settings in the run record
// (written to the configuration file when the program ends) and the venue's
// in the beallit row.
#include "admin/adminwindows.h"
#include "admin/settingsstore.h"
#include "common/runstate.h"
#include "masterdata/masterdatawindows.h"
#include "ui/dialogseams.h"
#include "ui/editordialog.h"
#include "ui/reportoutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows one SettingsRecord that mixes desk settings with the venue row. Boxes made with a
// SettingsRecord member pointer get that pointer from the base editor's helpers. The three venue
// check boxes, the printer box and the chosen cash-sale guest are copied by hand in showValue and
// typedValue.
class SettingsWindow : public ValueEditor<SettingsRecord, nullptr>
{
public:
    explicit SettingsWindow(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_Beallit"), QStringLiteral("Beállítások"), Beall().FontSize, owner)
    {
        m_fullScreen =
            newCheckBox(QStringLiteral("FullScreenBox"), QStringLiteral("Megnyitáskor teljes képernyő"),
                        &SettingsRecord::fullScreen);
        // newCheck ties the box to no record field, so its state is set only in showValue and read
        // only in typedValue.
        m_loginRequired = newCheck("VanbelepBox", "Belépésnél jelszót kér");
        m_printer = new QComboBox(this);
        m_printer->setObjectName(QStringLiteral("PrinterNameBox"));
        m_printer->setEditable(true);
        // The list starts with the installed printers, but the box is editable, so any name can be
        // typed instead.
        m_printer->addItems(InstalledPrinterNames());
        QCheckBox* preview = newCheckBox(QStringLiteral("PreviewBox"), QStringLiteral("Előbb nyomtatási kép"),
                                         &SettingsRecord::preview);
        m_printReceipts = newCheck("NyomblokkBox", "Forgalomról blokkot nyomtat");
        QCheckBox* autoSave =
            newCheckBox(QStringLiteral("AutoSaveBox"), QStringLiteral("Automatikus mentés kilépésre"),
                        &SettingsRecord::autoSave);
        autoSave->setToolTip(autoSave->text());
        m_savePath = newTextBox(QStringLiteral("SavePathBox"), &SettingsRecord::savePath);
        m_pictures = newTextBox(QStringLiteral("PicturesBox"), &SettingsRecord::pictures);
        m_bulkActions = newCheck("VanmindenkiBox", "Jegyek mindenkinek lehetőség: speciális üzemmód");
        m_cashGuest = newTextBox(QStringLiteral("CashGuestBox"), &SettingsRecord::cashSaleGuestCaption);
        // The caption box is read-only and changes only through the "..." button, which also sets
        // m_cashSaleGuest, so the name shown and the key saved stay in step.
        m_cashGuest->setReadOnly(true);
        QLineEdit* formatDb = newTextBox(QStringLiteral("FormatDbBox"), &SettingsRecord::formatDb);
        QLineEdit* formatFt = newTextBox(QStringLiteral("FormatFtBox"), &SettingsRecord::formatFt);

        QPushButton* chooseGuest = newButton(QStringLiteral("..."), QStringLiteral("CashGuestButton"));
        connect(chooseGuest, &QPushButton::clicked, this, [this] { chooseCashSaleGuest(); });

        auto* form = new QFormLayout;
        form->addRow(m_fullScreen);
        form->addRow(m_loginRequired);
        form->addRow(QStringLiteral("Nyomtató (80mm grafikus)"), m_printer);
        form->addRow(preview);
        form->addRow(m_printReceipts);
        form->addRow(autoSave);
        form->addRow(QStringLiteral("Mentés mappája"), withFolderButton(m_savePath, "SavePathButton"));
        form->addRow(QStringLiteral("Képek mappája"), withFolderButton(m_pictures, "PicturesButton"));
        form->addRow(m_bulkActions);
        form->addRow(QStringLiteral("Kassza vásárló (név nélkül)"), row(m_cashGuest, chooseGuest));
        form->addRow(QStringLiteral("Mennyiség formátuma"), formatDb);
        form->addRow(QStringLiteral("Pénznem formátuma"), formatFt);
        // Screen readers name each box by its caption.
        for (QLineEdit* box : {m_savePath, m_pictures, m_cashGuest})
            box->setAccessibleName(qobject_cast<QLabel*>(form->labelForField(box->parentWidget()))->text());
        layOut(form);
    }

protected:
    // Only the hand-moved parts are set here. m_cashSaleGuest takes the venue's key so that
    // typedValue writes the same key back when no other guest is chosen.
    void showValue(const SettingsRecord& value) override
    {
        m_loginRequired->setChecked(value.venue.loginRequired);
        // A name no printer has stays as typed.
        m_printer->setCurrentText(value.printerName);
        m_printReceipts->setChecked(value.venue.printReceipts);
        m_bulkActions->setChecked(value.venue.bulkActions);
        m_cashSaleGuest = value.venue.cashSaleGuest;
        // The form opens with the first check box focused.
        m_fullScreen->setFocus();
    }

    SettingsRecord typedValue(const SettingsRecord& shown) const override
    {
        // Starting from the shown record keeps every field this method does not set at its shown
        // value.
        SettingsRecord value = shown;
        value.venue.loginRequired = m_loginRequired->isChecked();
        value.printerName = m_printer->currentText();
        value.venue.printReceipts = m_printReceipts->isChecked();
        value.venue.bulkActions = m_bulkActions->isChecked();
        value.venue.cashSaleGuest = m_cashSaleGuest;
        return value;
    }

private:
    QCheckBox* newCheck(const char* name, const char* caption)
    {
        // The caption is read as UTF-8 because the literals hold accented letters.
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QLatin1String(name));
        return box;
    }

    QWidget* row(QWidget* box, QWidget* button)
    {
        auto* holder = new QWidget(this);
        auto* layout = new QHBoxLayout(holder);
        // With zero margins the box-and-button pair lines up with the other fields of the form.
        layout->setContentsMargins(0, 0, 0, 0);
        box->setParent(holder);
        button->setParent(holder);
        // Stretch 1 gives the box all spare width, while the button keeps its own size.
        layout->addWidget(box, 1);
        layout->addWidget(button);
        return holder;
    }

    QWidget* withFolderButton(QLineEdit* box, const char* name)
    {
        QPushButton* browse = newButton(QStringLiteral("..."), QLatin1String(name));
        connect(browse, &QPushButton::clicked, this, [this, box] {
            // The folder dialog starts at the folder already typed. An empty result, as from a
            // cancelled dialog, leaves the text unchanged.
            const QString folder = ExistingDirectory(QStringLiteral("Mappa kiválasztása"), box->text(), this);
            if (!folder.isEmpty())
                box->setText(folder);
        });
        return row(box, browse);
    }

    void chooseCashSaleGuest()
    {
        const ChosenGuest guest = ChooseGuestWithCard(this, -1);
        // A key of zero or less from ChooseGuestWithCard changes neither the stored key nor the
        // caption.
        if (guest.key <= 0)
            return;
        m_cashSaleGuest = guest.key;
        m_cashGuest->setText(guest.caption);
    }

    // Key of the chosen cash-sale guest, kept apart from the boxes. It is 0 until showValue copies
    // the venue's value.
    int m_cashSaleGuest = 0;
    QCheckBox* m_fullScreen;
    QCheckBox* m_loginRequired;
    QComboBox* m_printer;
    QCheckBox* m_printReceipts;
    QLineEdit* m_savePath;
    QLineEdit* m_pictures;
    QCheckBox* m_bulkActions;
    QLineEdit* m_cashGuest;
};

} // namespace

void ShowSettingsWindow(QWidget* owner)
{
    // The record is loaded from Beall(), and the lambda given to edit writes the typed record back
    // through SaveSettingsRecord into the same Beall().
    SettingsWindow(owner).edit(LoadSettingsRecord(Beall()),
                               [](const SettingsRecord& typed) { SaveSettingsRecord(typed, Beall()); });
}
