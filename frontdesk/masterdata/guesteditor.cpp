/*
 * Builds the guest editor on ValueEditor<GuestRecord>. It has a data tab with one line box per
 * kBoxes entry plus a note box, and a photo tab that shows the file named by the guest's key.
 * showValue fills the boxes from a record, typedValue copies the typed texts back over the shown
 * record, and EditGuest hands a loaded record and SaveGuest to editKey. Leaving the card box warns
 * when someone else holds that card, and leaving the postal code box fills an empty town. Choosing
 * a photo stores the row first, so a new guest has a key to name the file by.
 */
#include "common/guestphoto.h"
#include "common/guestrecord.h"
#include "common/gueststore.h"
#include "common/photoview.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "core/files.h"
#include "masterdata/masterdatawindows.h"
#include "ui/dialogseams.h"
#include "ui/editordialog.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct GuestBox
{
    // Object name of the line box, and the name its caption is looked up by in GuestTexts().
    const char* box;
    int width; // the column's characters; 0 for the number
};

// The single-line boxes of "Alap adatok" in tab order; the note box comes
// before the last one. A box takes no more than its column holds.
const GuestBox kBoxes[] = {{"ugyfel_nev", 50}, {"kartya", 15},    {"telefon", 50},
                           {"emil", 50},       {"irsz", 10},      {"varos", 50},
                           {"cim", 50},        {"kedvezmeny", 0}, {"kapcsolat", 50}};
// The note box goes into the form just before the box of this name, so the tab order passes
// through the note before kapcsolat.
const QLatin1String kNoteBefore("kapcsolat");
const QString kNote = QStringLiteral("megjegyzes");

class GuestEditor : public ValueEditor<GuestRecord>
{
public:
    explicit GuestEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_Szerkeszt"), QStringLiteral("Vendég adatai"), Beall().FontSize,
                      owner)
    {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl1"));
        tabs->addTab(buildDataTab(), QStringLiteral("Alap adatok"));
        tabs->addTab(buildPhotoTab(), QStringLiteral("Fénykép"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs);
    }

protected:
    void showValue(const GuestRecord& value) override
    {
        ShowTexts(m_boxes, GuestTexts(), value);
        m_note->setPlainText(value.note);
        // A new record (key -1) has no opening card, so any typed card is checked; a stored
        // guest's own card never triggers the warning.
        m_openingCard = value.key == -1 ? QString() : value.card;
        // Only a stored guest (key above 0) is locked without the right to modify; a new guest
        // stays fully editable.
        if (value.key > 0 && !Beall().Lehetmodosit)
            restrict();
        showPhoto();
        m_boxes.value(QStringLiteral("ugyfel_nev"))->setFocus();
    }

    GuestRecord typedValue(const GuestRecord& shown) const override
    {
        // Starting from the shown record keeps the fields that no box shows, such as the key and
        // user.
        GuestRecord value = shown;
        TakeTexts(m_boxes, GuestTexts(), value);
        value.note = m_note->toPlainText();
        return value;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only losing focus is acted on, and every event is still passed to the base filter.
        if (event->type() == QEvent::FocusOut) {
            if (watched == m_boxes.value(QStringLiteral("kartya")))
                checkCard();
            else if (watched == m_boxes.value(QStringLiteral("irsz")))
                fillTown();
        }
        return ValueEditor::eventFilter(watched, event);
    }

private:
    QWidget* buildDataTab()
    {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("TabSheet1"));
        auto* form = new QFormLayout;
        for (const GuestBox& b : kBoxes) {
            const QString name = QLatin1String(b.box);
            if (kNoteBefore == name) {
                m_note = new QPlainTextEdit(page);
                m_note->setObjectName(kNote);
                m_note->setTabChangesFocus(true); // Enter starts a new line; Tab moves on
                form->addRow(CaptionOf(GuestTexts(), kNote), m_note);
            }
            auto* box = new QLineEdit(page);
            box->setObjectName(name);
            // Width 0 (kedvezmeny) leaves the line edit's default maximum length in place.
            if (b.width > 0)
                box->setMaxLength(b.width);
            form->addRow(CaptionOf(GuestTexts(), name), box);
            m_boxes.insert(name, box);
        }

        QLineEdit* card = m_boxes.value(QStringLiteral("kartya"));
        QFont big = card->font();
        big.setBold(true);
        big.setPointSize(big.pointSize() + 5);
        card->setFont(big);
        // Only the card and postal code boxes get this filter, which matches the two cases in
        // eventFilter.
        card->installEventFilter(this);
        m_boxes.value(QStringLiteral("irsz"))->installEventFilter(this);

        auto* layout = new QVBoxLayout(page);
        layout->addLayout(form, 1);
        layout->addLayout(buttonRow(page, 1));
        return page;
    }

    QWidget* buildPhotoTab()
    {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("TabSheet2"));
        m_photo = new PhotoView(page);
        m_photo->setObjectName(QStringLiteral("PhotoPanel"));
        m_photo->setFixedSize(325, 417);
        auto* choose = new QPushButton(QStringLiteral("Kép választás"), page);
        choose->setObjectName(QStringLiteral("KepValasztButton"));
        // Not auto-default, so these buttons do not become the dialog's default when focused and
        // do not take Enter.
        choose->setAutoDefault(false);
        // Choosing runs inside Guarded(this, ...), the same wrapper this file puts around the card
        // and town lookups.
        connect(choose, &QPushButton::clicked, this, [this] { Guarded(this, [this] { choosePhoto(); }); });
        auto* remove = new QPushButton(QStringLiteral("Kép törlése"), page);
        remove->setObjectName(QStringLiteral("KepTorolButton"));
        remove->setAutoDefault(false);
        connect(remove, &QPushButton::clicked, this, [this] { removePhoto(); });

        auto* side = new QVBoxLayout;
        side->addWidget(choose);
        side->addWidget(remove);
        side->addStretch(1);
        auto* body = new QHBoxLayout;
        body->addWidget(m_photo, 0, Qt::AlignTop);
        body->addLayout(side);
        body->addStretch(1);
        auto* layout = new QVBoxLayout(page);
        layout->addLayout(body, 1);
        layout->addLayout(buttonRow(page, 2));
        return page;
    }

    QHBoxLayout* buttonRow(QWidget* page, int number)
    {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        // The number keeps the object names distinct across the two tabs: OKButton1 and
        // CancelButton1 on the data tab, OKButton2 and CancelButton2 on the photo tab.
        row->addWidget(newOkButton(page, QStringLiteral("OKButton%1").arg(number)));
        row->addWidget(newCancelButton(page, QStringLiteral("CancelButton%1").arg(number)));
        return row;
    }

    // Only the note and the photo stay open to change.
    void restrict()
    {
        for (QLineEdit* box : std::as_const(m_boxes)) {
            box->setReadOnly(true);
            // NoFocus takes locked boxes out of the tab order, and the parent's Window colour
            // marks them as read-only.
            box->setFocusPolicy(Qt::NoFocus);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, box->parentWidget()->palette().color(QPalette::Window));
            box->setPalette(palette);
        }
        m_note->setFocus();
    }

    void checkCard()
    {
        const QString card = m_boxes.value(QStringLiteral("kartya"))->text();
        // An empty card, or the card the guest opened with, needs no lookup; for example, retyping
        // the stored card gives no warning.
        if (card.isEmpty() || card == m_openingCard)
            return;
        Guarded(this, [&] {
            // CardHolder returns an empty text when nobody holds the card; otherwise its text is
            // appended to the message.
            const QString holder = CardHolder(card);
            if (!holder.isEmpty())
                ErrorBox(QStringLiteral("Ez a kártyaszám már használatban van: \r\n") + holder, this);
        });
    }

    void fillTown()
    {
        QLineEdit* town = m_boxes.value(QStringLiteral("varos"));
        // A town already typed is never overwritten; only an empty town box is filled from the
        // postal code.
        if (!town->text().isEmpty())
            return;
        Guarded(this,
                [&] { town->setText(TownOfPostalCode(m_boxes.value(QStringLiteral("irsz"))->text())); });
    }

    // A new guest (key -1) shows no file, because photos are named by the guest's key.
    void showPhoto() { m_photo->showFile(shown().key == -1 ? QString() : GuestPhotoPath(shown().key)); }

    // The row is saved first, so a new guest has the key its photo is named by.
    // The saved card is the guest's own from now on and no longer warns.
    void choosePhoto()
    {
        // The lambda reloads the guest by the key storeNow passes it, so shown() then carries the
        // stored key and card.
        storeNow([](int key) { return LoadGuest(key); });
        m_openingCard = shown().card;
        const QString file =
            OpenFileName(QStringLiteral("Kép választása"),
                         QStringLiteral("JPEG kép (*.jpg);;JPEG kép (*.jpeg)"), QString(), this);
        // Only a name ending in lowercase .jpg is copied; .jpeg, .JPG or the empty name of a
        // cancelled dialog copy nothing, and the view is refreshed anyway.
        if (file.endsWith(QLatin1String(".jpg"), Qt::CaseSensitive))
            CopyFileOver(file, GuestPhotoPath(shown().key));
        showPhoto();
    }

    void removePhoto()
    {
        // A new guest has no photo file, so nothing is asked; the view is refreshed either way.
        if (shown().key != -1 &&
            QuestionBox(QStringLiteral("Valóban töröljem a képet?"), QStringLiteral("Megerősítés"), this))
            QFile::remove(GuestPhotoPath(shown().key));
        showPhoto();
    }

    // The card the record was shown with; checkCard skips it, and choosePhoto replaces it with the
    // saved card.
    QString m_openingCard;
    QHash<QString, QLineEdit*> m_boxes;
    QPlainTextEdit* m_note = nullptr;
    PhotoView* m_photo = nullptr;
};

} // namespace

int EditGuest(QWidget* owner, int guestKey)
{
    GuestRecord value = LoadGuest(guestKey);
    value.user = Beall().Felhasznalo; // signs a new guest only
    return GuestEditor(owner).editKey(
        value, [](const auto& typed) { return SaveGuest(typed); }, -1);
}
