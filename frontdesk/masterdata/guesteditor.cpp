#include "common/guestphoto.h"
#include "common/gueststore.h"
#include "common/photoview.h"
#include "common/runstate.h"
#include "core/editrow.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numberformat.h"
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

struct GuestField
{
    const char* field;
    const char* label;
    int width; // the column's characters; 0 for the number
};

// The single-line boxes of "Alap adatok" in tab order; the note box comes
// before the last one. A box takes no more than its column holds.
const GuestField kFields[] = {{"ugyfel_nev", "Vendég", 50},
                              {"kartya", "Kártyaszám", 15},
                              {"telefon", "Telefon", 50},
                              {"emil", "E-Mail", 50},
                              {"irsz", "Irányítószám", 10},
                              {"varos", "Település", 50},
                              {"cim", "Cím", 50},
                              {"kedvezmeny", "Kedvezmény %", 0},
                              {"kapcsolat", "Kapcsolat (megszólítás)", 50}};
const QLatin1String kNoteBefore("kapcsolat");

// The discount with a decimal comma, as the desk shows numbers.
QString BoxText(const QString& field, const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (field == QLatin1String("kedvezmeny"))
        return QString::number(value.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
    return value.toString();
}

class GuestEditor : public EditorDialog
{
public:
    GuestEditor(QWidget* owner, int guestKey)
        : EditorDialog(QStringLiteral("Tfrm_Szerkeszt"), QStringLiteral("Vendég adatai"), Beall().FontSize,
                       owner),
          m_row(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"))
    {
        for (const GuestField& f : kFields)
            m_row.setLabel(QLatin1String(f.field), QString::fromUtf8(f.label));
        m_row.setLabel(QStringLiteral("megjegyzes"), QStringLiteral("Megjegyzés"));
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl1"));
        tabs->addTab(buildDataTab(), QStringLiteral("Alap adatok"));
        tabs->addTab(buildPhotoTab(), QStringLiteral("Fénykép"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs);

        if (guestKey == -1) {
            m_row.insert();
            m_row.setValue(QStringLiteral("felhasznalo"), Beall().Felhasznalo);
            m_row.setValue(QStringLiteral("kedvezmeny"), 0.0);
        } else {
            m_row.edit(guestKey);
            m_openingCard = m_row.text(QStringLiteral("kartya"));
        }
        for (const GuestField& f : kFields)
            m_boxes.value(QLatin1String(f.field))
                ->setText(BoxText(QLatin1String(f.field), m_row.value(QLatin1String(f.field))));
        m_note->setPlainText(m_row.text(QStringLiteral("megjegyzes")));
        if (guestKey > 0 && !Beall().Lehetmodosit)
            restrict();
        showPhoto();
        m_boxes.value(QStringLiteral("ugyfel_nev"))->setFocus();
    }

    int savedKey() const { return m_row.isNew() ? -1 : m_row.key(); }

protected:
    bool save() override
    {
        writeBoxes();
        postRow();
        return true;
    }

    // The card number is unique in the register: the warning on leaving the
    // box lets the operator go on, the save itself is refused in Hungarian
    // and the editor keeps what was typed.
    void postRow()
    {
        try {
            m_row.post();
        } catch (const SqlError& e) {
            if (!e.isDuplicateKey())
                throw;
            const QString card = m_boxes.value(QStringLiteral("kartya"))->text();
            throw OvixError(card.isEmpty()
                                ? QStringLiteral("Üres kártyaszámmal már van ügyfél, adjon meg kártyaszámot.")
                                : QStringLiteral("Ez a kártyaszám már használatban van, nem menthető: ") +
                                      card);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            if (watched == m_boxes.value(QStringLiteral("kartya")))
                checkCard();
            else if (watched == m_boxes.value(QStringLiteral("irsz")))
                fillTown();
        }
        return EditorDialog::eventFilter(watched, event);
    }

private:
    QWidget* buildDataTab()
    {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("TabSheet1"));
        auto* form = new QFormLayout;
        for (const GuestField& f : kFields) {
            if (kNoteBefore == QLatin1String(f.field)) {
                m_note = new QPlainTextEdit(page);
                m_note->setObjectName(QStringLiteral("megjegyzes"));
                m_note->setTabChangesFocus(true); // Enter starts a new line; Tab moves on
                form->addRow(QStringLiteral("Megjegyzés"), m_note);
            }
            auto* box = new QLineEdit(page);
            box->setObjectName(QLatin1String(f.field));
            if (f.width > 0)
                box->setMaxLength(f.width);
            form->addRow(QString::fromUtf8(f.label), box);
            m_boxes.insert(QLatin1String(f.field), box);
        }

        QLineEdit* card = m_boxes.value(QStringLiteral("kartya"));
        QFont big = card->font();
        big.setBold(true);
        big.setPointSize(big.pointSize() + 5);
        card->setFont(big);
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
        choose->setAutoDefault(false);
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
        row->addWidget(newOkButton(page, QStringLiteral("OKButton%1").arg(number)));
        row->addWidget(newCancelButton(page, QStringLiteral("CancelButton%1").arg(number)));
        return row;
    }

    // Only the note and the photo stay open to change.
    void restrict()
    {
        for (QLineEdit* box : std::as_const(m_boxes)) {
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, box->parentWidget()->palette().color(QPalette::Window));
            box->setPalette(palette);
        }
        m_note->setFocus();
    }

    void writeBoxes()
    {
        for (const GuestField& f : kFields) {
            const QString field = QLatin1String(f.field);
            const QString text = m_boxes.value(field)->text();
            if (field == QLatin1String("kedvezmeny")) {
                // The box shows the discount to six digits: a discount left
                // as it was shown keeps its stored value.
                if (text != BoxText(field, m_row.value(field)))
                    m_row.setValue(field, discount(text));
            } else if (field == QLatin1String("kartya"))
                m_row.setValue(field, text); // required column: an empty card is stored as ''
            else
                m_row.setValue(field, text.isEmpty() ? QVariant() : QVariant(text));
        }
        const QString note = m_note->toPlainText();
        m_row.setValue(QStringLiteral("megjegyzes"), note.isEmpty() ? QVariant() : QVariant(note));
    }

    QVariant discount(const QString& text) const
    {
        if (text.trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const double value = ParseOperatorNumber(text, &ok);
        if (!ok)
            throw OvixError(QStringLiteral("A kedvezmény nem szám: %1").arg(text.trimmed()));
        return value;
    }

    void checkCard()
    {
        const QString card = m_boxes.value(QStringLiteral("kartya"))->text();
        if (card.isEmpty() || card == m_openingCard)
            return;
        Guarded(this, [&] {
            const QString holder = CardHolder(card);
            if (!holder.isEmpty())
                ErrorBox(QStringLiteral("Ez a kártyaszám már használatban van: \r\n") + holder, this);
        });
    }

    void fillTown()
    {
        QLineEdit* town = m_boxes.value(QStringLiteral("varos"));
        if (!town->text().isEmpty())
            return;
        Guarded(this,
                [&] { town->setText(TownOfPostalCode(m_boxes.value(QStringLiteral("irsz"))->text())); });
    }

    void showPhoto() { m_photo->showFile(m_row.isNew() ? QString() : GuestPhotoPath(m_row.key())); }

    // The row is saved first, so a new guest has the key its photo is named by.
    // The saved card is the guest's own from now on and no longer warns.
    void choosePhoto()
    {
        writeBoxes();
        postRow();
        m_openingCard = m_row.text(QStringLiteral("kartya"));
        const QString file =
            OpenFileName(QStringLiteral("Kép választása"),
                         QStringLiteral("JPEG kép (*.jpg);;JPEG kép (*.jpeg)"), QString(), this);
        if (file.endsWith(QLatin1String(".jpg"), Qt::CaseSensitive))
            CopyFileOver(file, GuestPhotoPath(m_row.key()));
        showPhoto();
    }

    void removePhoto()
    {
        if (!m_row.isNew() &&
            QuestionBox(QStringLiteral("Valóban töröljem a képet?"), QStringLiteral("Megerősítés"), this))
            QFile::remove(GuestPhotoPath(m_row.key()));
        showPhoto();
    }

    EditRow m_row;
    QString m_openingCard;
    QHash<QString, QLineEdit*> m_boxes;
    QPlainTextEdit* m_note = nullptr;
    PhotoView* m_photo = nullptr;
};

} // namespace

int EditGuest(QWidget* owner, int guestKey)
{
    GuestEditor editor(owner, guestKey);
    return editor.run() ? editor.savedKey() : -1;
}
