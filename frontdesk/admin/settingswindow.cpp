// The settings window "Beállítások": the desk's own settings in the run record
// (written to the configuration file when the program ends) and the venue's
// in the beallit row.
#include "admin/adminwindows.h"
#include "admin/settingsstore.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "core/storabletext.h"
#include "masterdata/masterdatawindows.h"
#include "ui/dialogseams.h"
#include "ui/editordialog.h"
#include "ui/messageboxes.h"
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

class SettingsWindow : public EditorDialog
{
public:
    explicit SettingsWindow(QWidget* owner)
        : EditorDialog(QStringLiteral("Tfrm_Beallit"), QStringLiteral("Beállítások"), Beall().FontSize,
                       owner),
          m_venue(ReadVenueSettings())
    {
        const TBeall& beall = Beall();
        m_fullScreen = newCheck("FullScreenBox", "Megnyitáskor teljes képernyő", beall.FullScreen);
        m_loginRequired = newCheck("VanbelepBox", "Belépésnél jelszót kér", m_venue.loginRequired);
        m_printer = new QComboBox(this);
        m_printer->setObjectName(QStringLiteral("PrinterNameBox"));
        m_printer->setEditable(true);
        m_printer->addItems(InstalledPrinterNames());
        // A name no printer has stays as typed.
        m_printer->setCurrentText(beall.PrinterName);
        m_preview = newCheck("PreviewBox", "Előbb nyomtatási kép", beall.Preview);
        m_printReceipts = newCheck("NyomblokkBox", "Forgalomról blokkot nyomtat", m_venue.printReceipts);
        m_autoSave = newCheck("AutoSaveBox", "Automatikus mentés kilépésre", beall.AutoSave);
        m_autoSave->setToolTip(m_autoSave->text());
        m_savePath = newBox("SavePathBox", beall.SavePath);
        m_pictures = newBox("PicturesBox", beall.Pictures);
        m_bulkActions = newCheck("VanmindenkiBox", "Jegyek mindenkinek lehetőség: speciális üzemmód",
                                 m_venue.bulkActions);
        m_cashGuest = newBox("CashGuestBox", CashSaleGuestCaption(m_venue.cashSaleGuest));
        m_cashGuest->setReadOnly(true);
        m_formatDb = newBox("FormatDbBox", beall.FormatDb);
        m_formatFt = newBox("FormatFtBox", beall.FormatFt);

        QPushButton* chooseGuest = newButton(QStringLiteral("..."), QStringLiteral("CashGuestButton"));
        connect(chooseGuest, &QPushButton::clicked, this, [this] { chooseCashSaleGuest(); });

        auto* form = new QFormLayout;
        form->addRow(m_fullScreen);
        form->addRow(m_loginRequired);
        form->addRow(QStringLiteral("Nyomtató (80mm grafikus)"), m_printer);
        form->addRow(m_preview);
        form->addRow(m_printReceipts);
        form->addRow(m_autoSave);
        form->addRow(QStringLiteral("Mentés mappája"), withFolderButton(m_savePath, "SavePathButton"));
        form->addRow(QStringLiteral("Képek mappája"), withFolderButton(m_pictures, "PicturesButton"));
        form->addRow(m_bulkActions);
        form->addRow(QStringLiteral("Kassza vásárló (név nélkül)"), row(m_cashGuest, chooseGuest));
        form->addRow(QStringLiteral("Mennyiség formátuma"), m_formatDb);
        form->addRow(QStringLiteral("Pénznem formátuma"), m_formatFt);
        // Screen readers name each box by its caption.
        for (QLineEdit* box : {m_savePath, m_pictures, m_cashGuest})
            box->setAccessibleName(qobject_cast<QLabel*>(form->labelForField(box->parentWidget()))->text());
        layOut(form);
        m_fullScreen->setFocus();
    }

protected:
    // The local values are checked first: the configuration file must be
    // able to keep them when the program ends.
    bool save() override
    {
        const QList<std::pair<QLineEdit*, QString>> texts = {
            {m_printer->lineEdit(), QStringLiteral("Nyomtató (80mm grafikus)")},
            {m_savePath, QStringLiteral("Mentés mappája")},
            {m_pictures, QStringLiteral("Képek mappája")},
            {m_formatDb, QStringLiteral("Mennyiség formátuma")},
            {m_formatFt, QStringLiteral("Pénznem formátuma")}};
        for (const auto& [box, label] : texts) {
            try {
                RequireConfigurableText(box->text(), label);
            } catch (const OvixError& e) {
                ErrorBox(e.message(), this);
                box->setFocus();
                return false;
            }
        }
        m_venue.loginRequired = m_loginRequired->isChecked();
        if (const std::optional<QString> refusal = VenueSettingsRefusal(m_venue)) {
            ErrorBox(*refusal, this);
            m_loginRequired->setFocus();
            return false;
        }
        TBeall& beall = Beall();
        beall.FullScreen = m_fullScreen->isChecked();
        beall.Preview = m_preview->isChecked();
        beall.PrinterName = m_printer->currentText();
        beall.AutoSave = m_autoSave->isChecked();
        beall.SavePath = m_savePath->text();
        beall.FormatDb = m_formatDb->text();
        beall.FormatFt = m_formatFt->text();
        beall.Pictures = m_pictures->text();

        m_venue.printReceipts = m_printReceipts->isChecked();
        m_venue.bulkActions = m_bulkActions->isChecked();
        // A database error is shown by the guard of "OK" and the window
        // stays open; the local values are taken by then.
        SaveVenueSettings(m_venue);
        return true;
    }

private:
    QCheckBox* newCheck(const char* name, const char* caption, bool checked)
    {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(checked);
        return box;
    }

    QLineEdit* newBox(const char* name, const QString& text)
    {
        auto* box = new QLineEdit(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    }

    QWidget* row(QWidget* box, QWidget* button)
    {
        auto* holder = new QWidget(this);
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        box->setParent(holder);
        button->setParent(holder);
        layout->addWidget(box, 1);
        layout->addWidget(button);
        return holder;
    }

    QWidget* withFolderButton(QLineEdit* box, const char* name)
    {
        QPushButton* browse = newButton(QStringLiteral("..."), QLatin1String(name));
        connect(browse, &QPushButton::clicked, this, [this, box] {
            const QString folder = ExistingDirectory(QStringLiteral("Mappa kiválasztása"), box->text(), this);
            if (!folder.isEmpty())
                box->setText(folder);
        });
        return row(box, browse);
    }

    void chooseCashSaleGuest()
    {
        const ChosenGuest guest = ChooseGuestWithCard(this, -1);
        if (guest.key <= 0)
            return;
        m_venue.cashSaleGuest = guest.key;
        m_cashGuest->setText(guest.caption);
    }

    VenueSettings m_venue;
    QCheckBox* m_fullScreen;
    QCheckBox* m_loginRequired;
    QComboBox* m_printer;
    QCheckBox* m_preview;
    QCheckBox* m_printReceipts;
    QCheckBox* m_autoSave;
    QLineEdit* m_savePath;
    QLineEdit* m_pictures;
    QCheckBox* m_bulkActions;
    QLineEdit* m_cashGuest;
    QLineEdit* m_formatDb;
    QLineEdit* m_formatFt;
};

} // namespace

void ShowSettingsWindow(QWidget* owner)
{
    SettingsWindow window(owner);
    window.run();
}
