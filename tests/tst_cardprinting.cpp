// The card sheets: rendered to PDF, each card cut out of the page picture
// and read back with a bar-code reader; the pictures and guides measured
// where the sheet puts them; the prints started as the desk starts them.
#include "common/runstate.h"
#include "core/dataset.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "core/textfields.h"
#include "report/renderreport.h"
#include "report/reportrows.h"
#include "reports/cardsheet.h"
#include "reports/cardstore.h"
#include "reports/reportswindows.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/printedpages.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

const double kCardWidth = 79.9;
const double kCardHeight = 47.3;

// Ten live guests: nine cards from 10000014 up and 32122015 last in card
// order; two deleted guests whose cards would sort among them.
QStringList LiveCards()
{
    QStringList cards;
    for (int i = 1; i <= 9; ++i) {
        const QString base = QStringLiteral("100000%1").arg(i);
        cards << base + Ean8CheckDigit(base);
    }
    return cards << QStringLiteral("32122015");
}

// The cash-sale guest of a new database is set aside, so that the live
// guests are the cards given.
void InsertGuests(QSqlDatabase db, const QStringList& cards)
{
    ExecSql(QStringLiteral("UPDATE ugyfel SET torolve = 'I';"), db);
    QStringList rows;
    for (const QString& card : cards)
        rows << QStringLiteral("('%1', 'Vendég %1', 'N')").arg(card);
    rows << QStringLiteral("('20000004', 'Törölt Egy', 'I')")
         << QStringLiteral("('20000011', 'Törölt Kettő', 'I')");
    ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya, ugyfel_nev, torolve) VALUES %1;").arg(rows.join(',')),
            db);
}

// A picture dark all over, so that its area shows on the page.
QImage DarkPicture()
{
    QImage picture(400, 120, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 128));
    return picture;
}

// The sheet rendered to a PDF file; its page count.
int RenderSheet(const ReportLayout& layout, const DataSet& rows, const QString& pdf)
{
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    return RenderReport(layout, DataSetRows(rows), writer);
}

// Each page of a PDF as a picture of 10 pixels per millimetre.
QList<QImage> PagePictures(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-sheet");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"), pdf, prefix});
    const QFileInfo info(pdf);
    QList<QImage> pages;
    for (const QString& name :
         info.dir().entryList({info.fileName() + QStringLiteral("-sheet*.png")}, QDir::Files, QDir::Name))
        pages << QImage(info.dir().filePath(name));
    return pages;
}

// The area of the n-th card of a sheet (three in a row), in mm.
QRectF CardArea(int n)
{
    return QRectF(5.0 + (n % 3) * kCardWidth, 28.0 + (n / 3) * kCardHeight, kCardWidth, kCardHeight);
}

// What the bar-code reader finds on the card, "EAN-8:..." or empty.
QString ReadCard(const QImage& page, int n, const QString& folder)
{
    const QRectF mm = CardArea(n);
    const QString file = QStringLiteral("%1/card%2.png").arg(folder).arg(n);
    page.copy(QRect(qRound(mm.x() * 10), qRound(mm.y() * 10), qRound(mm.width() * 10),
                    qRound(mm.height() * 10)))
        .save(file);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), file});
    zbar.waitForFinished(30000);
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

// A box measured on the page against one given on the card, within half a
// millimetre.
void VerifyOnCard(const QImage& page, int n, const QRectF& probe, const QRectF& expected)
{
    const QPointF corner = CardArea(n).topLeft();
    const QRectF measured = DarkBox(page, probe.translated(corner));
    const QRectF wanted = expected.translated(corner);
    const bool near =
        qAbs(measured.left() - wanted.left()) <= 0.5 && qAbs(measured.top() - wanted.top()) <= 0.5 &&
        qAbs(measured.right() - wanted.right()) <= 0.5 && qAbs(measured.bottom() - wanted.bottom()) <= 0.5;
    QVERIFY2(near, qPrintable(QStringLiteral("card %1: (%2, %3) - (%4, %5)")
                                  .arg(n)
                                  .arg(measured.left() - corner.x())
                                  .arg(measured.top() - corner.y())
                                  .arg(measured.right() - corner.x())
                                  .arg(measured.bottom() - corner.y())));
}

void ChooseTarget(QDialog* d, const char* item, const QString& printer = QString())
{
    Child<QRadioButton>(d, item)->setChecked(true);
    if (!printer.isEmpty())
        Child<QComboBox>(d, "PrinterBox")->setCurrentText(printer);
    Click(d, "OKButton");
}

// Where the front's parts lie on a card (probe, then what it should find).
const QRectF kPictureProbe(0.5, 0.5, 78.9, 24.5);
const QRectF kFrontPicture(2.1, 4.9, 76.4, 18.2);
const QRectF kLeftGuideProbe(0, 1.0, 1.5, 44.0);
const QRectF kLeftGuide(0, 1.0, 0.1, 44.0);

} // namespace

class TestCardPrinting : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    // Ten live guests fill one sheet and one card of the next, in card
    // order, each card's bar code reading its number; deleted guests get
    // none. A missing picture leaves its area empty and the cards print.
    void fronts_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("picture") << true;
        QTest::newRow("no picture") << false;
    }
    void fronts()
    {
        QFETCH(bool, withPicture);
        TestDatabase tdb;
        const QStringList cards = LiveCards();
        InsertGuests(tdb.connect(QStringLiteral("setup")), cards);
        DataSet guests(tdb.connect(QStringLiteral("cards")));
        guests.setSql(CardGuestsSql(-1));
        guests.open();
        const QString pdf = m_dir.filePath(QStringLiteral("fronts%1.pdf").arg(withPicture));
        QCOMPARE(RenderSheet(CardSheetLayout(CardSide::Front, withPicture ? DarkPicture() : QImage()), guests,
                             pdf),
                 2);
        const QList<QImage> pages = PagePictures(pdf);
        QCOMPARE(pages.size(), 2);
        pages[0].save(QStringLiteral("/tmp/ovix_card_fronts_%1.png").arg(withPicture));
        // A4 landscape.
        QVERIFY(qAbs(pages[0].width() - 2970) <= 4 && qAbs(pages[0].height() - 2100) <= 4);

        QStringList read;
        for (int n = 0; n < 9; ++n)
            read << ReadCard(pages[0], n, m_dir.path());
        read << ReadCard(pages[1], 0, m_dir.path());
        QStringList expected;
        for (const QString& card : cards)
            expected << QStringLiteral("EAN-8:") + card;
        QCOMPARE(read, expected);
        // The rest of the second sheet stays blank.
        for (int n = 1; n < 9; ++n)
            QVERIFY(DarkBox(pages[1], CardArea(n)).isEmpty());

        const QString text = PdfText(pdf);
        for (const QString& card : cards)
            QVERIFY2(text.contains(card), qPrintable(card));
        QVERIFY(!text.contains(QStringLiteral("20000004")) && !text.contains(QStringLiteral("20000011")));

        for (int n : {0, 4, 8}) {
            if (withPicture)
                VerifyOnCard(pages[0], n, kPictureProbe, kFrontPicture);
            else
                QVERIFY(
                    DarkBox(pages[0], kPictureProbe.translated(CardArea(n).topLeft()).adjusted(1, 0, 0, 0))
                        .isEmpty());
            // The cutting guides along the left and the bottom edge.
            VerifyOnCard(pages[0], n, kLeftGuideProbe, kLeftGuide);
            VerifyOnCard(pages[0], n, QRectF(2.0, 46.0, 76.0, 1.3), QRectF(2.0, 47.2, 76.0, 0.1));
        }
    }

    // The backs: as many cards in the same places, the taller picture only.
    void backs()
    {
        TestDatabase tdb;
        InsertGuests(tdb.connect(QStringLiteral("setup")), LiveCards());
        DataSet guests(tdb.connect(QStringLiteral("cards")));
        guests.setSql(CardGuestsSql(-1));
        guests.open();
        const QString pdf = m_dir.filePath(QStringLiteral("backs.pdf"));
        QCOMPARE(RenderSheet(CardSheetLayout(CardSide::Back, DarkPicture()), guests, pdf), 2);
        const QList<QImage> pages = PagePictures(pdf);
        QCOMPARE(pages.size(), 2);
        pages[0].save(QStringLiteral("/tmp/ovix_card_backs.png"));
        for (int n = 0; n < 9; ++n) {
            VerifyOnCard(pages[0], n, QRectF(0, 0, kCardWidth, kCardHeight), QRectF(2.1, 4.9, 76.4, 29.8));
            QCOMPARE(ReadCard(pages[0], n, m_dir.path()), QString());
        }
        VerifyOnCard(pages[1], 0, QRectF(0, 0, kCardWidth, kCardHeight), QRectF(2.1, 4.9, 76.4, 29.8));
        for (int n = 1; n < 9; ++n)
            QVERIFY(DarkBox(pages[1], CardArea(n)).isEmpty());
        QVERIFY(PdfText(pdf).trimmed().isEmpty());
    }

    // A card number that is not a valid EAN-8 code prints as text without
    // bars that would scan as another number.
    void invalidCardNumberGetsNoBarCode()
    {
        TestDatabase tdb;
        InsertGuests(tdb.connect(QStringLiteral("setup")),
                     {QStringLiteral("12345678"), QStringLiteral("1234567")});
        DataSet guests(tdb.connect(QStringLiteral("cards")));
        guests.setSql(CardGuestsSql(-1));
        guests.open();
        const QString pdf = m_dir.filePath(QStringLiteral("invalid.pdf"));
        QCOMPARE(RenderSheet(CardSheetLayout(CardSide::Front, QImage()), guests, pdf), 1);
        const QList<QImage> pages = PagePictures(pdf);
        QCOMPARE(ReadCard(pages[0], 0, m_dir.path()), QString());
        QCOMPARE(ReadCard(pages[0], 1, m_dir.path()), QString());
        QVERIFY(
            DarkBox(pages[0], QRectF(21.9, 25.8, 56.6, 12.9).translated(CardArea(0).topLeft())).isEmpty());
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("12345678")) && text.contains(QStringLiteral("1234567")),
                 qPrintable(text));
    }

    // A guest query the database refuses leaves one empty sheet.
    void failingGuestQueryGivesAnEmptySheet()
    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        DataSet guests(tdb.connect(QStringLiteral("cards")));
        OpenCardGuests(guests, -1);
        QVERIFY(!guests.isOpen());
        const QString pdf = m_dir.filePath(QStringLiteral("empty.pdf"));
        QCOMPARE(RenderSheet(CardSheetLayout(CardSide::Front, DarkPicture()), guests, pdf), 1);
        QVERIFY(DarkBox(PagePictures(pdf).value(0), QRectF(0, 0, 297, 210)).isEmpty());
    }

    // The desk's card print takes "Elolap.bmp" from the program's folder and
    // always asks the target, with the configured printer by name.
    void printCardsAsksTheTarget()
    {
        TestDatabase tdb;
        InsertGuests(tdb.connect(QStringLiteral("setup")), LiveCards());
        QTemporaryDir programDir;
        QVERIFY(DarkPicture().save(programDir.filePath(QStringLiteral("Elolap.bmp"))));
        InitProgramPaths(programDir.path());
        QTemporaryDir dataDir;
        FreshRunRecord(dataDir.path());
        tdb.connectMain();
        Beall().PrinterName = QStringLiteral("Pult nyomtató");
        Beall().Preview = false;
        DialogScript dialogs;
        QString proposed;
        bool editable = false;
        dialogs.on(QStringLiteral("Tfrm_NyomtatasTipus"), [&](QDialog* d) {
            auto* box = Child<QComboBox>(d, "PrinterBox");
            proposed = box->currentText();
            editable = box->isEditable();
            ChooseTarget(d, "PreviewItem");
        });
        int pages = 0;
        dialogs.on(QStringLiteral("PrintPreview"), [&pages](QDialog* d) {
            auto* widget = d->findChild<QPrintPreviewWidget*>();
            widget->updatePreview();
            pages = widget->pageCount();
        });
        PrintCards(nullptr, -1, 0);
        QCOMPARE(dialogs.shown(),
                 (QStringList{QStringLiteral("Tfrm_NyomtatasTipus"), QStringLiteral("PrintPreview")}));
        QCOMPARE(proposed, QStringLiteral("Pult nyomtató"));
        QVERIFY(editable);
        QCOMPARE(pages, 2);
    }

    // The picture-only print fills 56 sheets with the chosen picture.
    void passPictures()
    {
        TestDatabase tdb;
        tdb.connectMain();
        QTemporaryDir dataDir;
        FreshRunRecord(dataDir.path());
        const QString picture = m_dir.filePath(QStringLiteral("berlet.bmp"));
        QVERIFY(DarkPicture().save(picture));

        DataSet cards(tdb.connect(QStringLiteral("cards")));
        cards.setSql(PassPictureRowsSql());
        cards.open();
        QCOMPARE(cards.recordCount(), 504);
        const QString pdf = m_dir.filePath(QStringLiteral("passes.pdf"));
        QCOMPARE(RenderSheet(PassPictureSheetLayout(QImage(picture)), cards, pdf), 56);
        const QImage page = PdfPicture(pdf);
        page.save(QStringLiteral("/tmp/ovix_card_passes.png"));
        for (int n = 0; n < 9; ++n)
            VerifyOnCard(page, n, QRectF(0, 0, kCardWidth, kCardHeight), QRectF(0.7, 0.7, 78.5, 46.0));

        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_NyomtatasTipus"), [](QDialog* d) { ChooseTarget(d, "PreviewItem"); });
        int pages = 0;
        dialogs.on(QStringLiteral("PrintPreview"), [&pages](QDialog* d) {
            auto* widget = d->findChild<QPrintPreviewWidget*>();
            widget->updatePreview();
            pages = widget->pageCount();
        });
        PrintPassPictures(nullptr, picture);
        QCOMPARE(pages, 56);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCardPrinting)
#include "tst_cardprinting.moc"
