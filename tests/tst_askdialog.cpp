/*
 * Tests the text-question dialog two ways: through ScriptedAskText, which answers AskText calls
 * from a queue and records each request, and through the real AskTextDialog, driven by simulated
 * keys and clicks. For the real dialog, OnNextDialog arms a zero-delay timer before AskText is
 * called, so the scripted action runs inside the dialog's modal loop. The remaining tests check
 * the dialog's starting state and that its geometry is measured in dialog units taken from its
 * font.
 */
#include "ui/askdialog.h"
#include "ui/dialogunits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using DialogAction = std::function<void(AskTextDialog*)>;
// Registering the std::function type lets a QTest data column carry a different DialogAction for
// each row.
Q_DECLARE_METATYPE(DialogAction)

namespace {

// Runs `act` on the next AskText dialog once it is shown modally.
void OnNextDialog(const DialogAction& act)
{
    // A zero-delay single shot fires only once an event loop runs; AskText shows the dialog
    // modally, so that loop is the dialog's own and the active modal widget is the dialog. If the
    // cast fails, QVERIFY records the failure and leaves the lambda without calling act.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<AskTextDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

// Each character goes as its own key click, carrying Qt::Key_unknown and the character as its
// text, so the edit inserts exactly that character.
void TypeText(QWidget* w, const QString& text)
{
    // keyClicks cannot send accented letters.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, ch, Qt::NoModifier);
}

} // namespace

class TestAskDialog : public QObject
{
    Q_OBJECT

private slots:
    // The scripted seam answers in the order the answers were pushed: "új" replaces the text and
    // AskText returns true; std::nullopt makes AskText return false and leaves the text as the
    // first answer set it.
    void scriptedAnswers()
    {
        ScriptedAskText ask;
        ask.pushAnswer(QStringLiteral("új"));
        ask.pushAnswer(std::nullopt);

        QString text = QStringLiteral("régi");
        QVERIFY(AskText(QStringLiteral("Jelszó megadása"), QStringLiteral("Add meg"), QString(), text));
        QCOMPARE(text, QStringLiteral("új"));
        QVERIFY(!AskText(QStringLiteral("Megerősítés"), QStringLiteral("Add újra"), QStringLiteral("9999"),
                         text));
        QCOMPARE(text, QStringLiteral("új"));

        // Every call is recorded with its caption, prompt, mask and the text as it stood when
        // asked, so the second record holds "új", the value written by the first answer.
        QCOMPARE(ask.recorded().size(), 2);
        QCOMPARE(ask.recorded().at(1).caption, QStringLiteral("Megerősítés"));
        QCOMPARE(ask.recorded().at(1).prompt, QStringLiteral("Add újra"));
        QCOMPARE(ask.recorded().at(1).editMask, QStringLiteral("9999"));
        QCOMPARE(ask.recorded().at(1).text, QStringLiteral("új"));
    }

    // The real dialog, answered through its own widgets.
    void realDialog_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<DialogAction>("action");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");

        // The text starts selected, so typing replaces it.
        const DialogAction typeAndClickOk = [](AskTextDialog* d) {
            TypeText(d->edit(), QStringLiteral("Árvíztűrő"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        };
        const DialogAction typeAndPressEnter = [](AskTextDialog* d) {
            TypeText(d->edit(), QStringLiteral("tükör"));
            QTest::keyClick(d->edit(), Qt::Key_Return);
        };
        const DialogAction typeAndCancel = [](AskTextDialog* d) {
            TypeText(d->edit(), QStringLiteral("xyz"));
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        };
        const DialogAction typeAndEscape = [](AskTextDialog* d) {
            TypeText(d->edit(), QStringLiteral("xyz"));
            QTest::keyClick(d->edit(), Qt::Key_Escape);
        };
        // With the cursor moved to the start, the mask "9999;_" admits digits only, so typing
        // 1a2b3c4 fills the four places with 1, 2, 3 and 4 and drops the letters.
        const DialogAction typeIntoMask = [](AskTextDialog* d) {
            QTest::keyClick(d->edit(), Qt::Key_Home);
            TypeText(d->edit(), QStringLiteral("1a2b3c4"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        };

        QTest::newRow("OK replaces the selected text")
            << QString() << typeAndClickOk << true << QStringLiteral("Árvíztűrő");
        QTest::newRow("Enter presses OK")
            << QString() << typeAndPressEnter << true << QStringLiteral("tükör");
        QTest::newRow("Mégsem keeps the text")
            << QString() << typeAndCancel << false << QStringLiteral("régi");
        QTest::newRow("Esc keeps the text") << QString() << typeAndEscape << false << QStringLiteral("régi");
        QTest::newRow("mask refuses letters")
            << QStringLiteral("9999;_") << typeIntoMask << true << QStringLiteral("1234");
    }

    void realDialog()
    {
        QFETCH(QString, mask);
        QFETCH(DialogAction, action);
        QFETCH(bool, accepted);
        QFETCH(QString, result);

        QString text = QStringLiteral("régi");
        OnNextDialog(action);
        // AskText's return value must match the row's accepted flag; both refusing rows leave text
        // at its starting "régi".
        QCOMPARE(AskText(QStringLiteral("Kérdés"), QStringLiteral("Szöveg:"), mask, text), accepted);
        QCOMPARE(text, result);
    }

    void dialogShowsTheRequest()
    {
        // The request is given positionally as caption, prompt, mask, starting text and a null
        // last member.
        AskTextDialog dialog({QStringLiteral("Jelszó megadása"), QStringLiteral("Add meg az új jelszót"),
                              QString(), QStringLiteral("abc"), nullptr});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Jelszó megadása"));
        QCOMPARE(dialog.promptLabel()->text(), QStringLiteral("Add meg az új jelszót"));
        QCOMPARE(dialog.edit()->text(), QStringLiteral("abc"));
        // The starting text is selected in full, which is why typing in the realDialog rows
        // replaces it rather than appending to it.
        QCOMPARE(dialog.edit()->selectedText(), QStringLiteral("abc"));
        QCOMPARE(dialog.edit()->maxLength(), 255);
        // OK being the default button is what lets Return in the edit accept the dialog.
        QVERIFY(dialog.okButton()->isDefault());
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Mégsem"));
    }

    // Measures in dialog units of the font; a long prompt wraps and pushes the
    // rest down.
    void layoutFollowsDialogUnits_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::newRow("short") << QStringLiteral("Név:");
        QTest::newRow("wrapping") << QStringLiteral(
            "Ez egy nagyon hosszú kérdés, amely biztosan nem fér el egyetlen "
            "sorban, ezért több sorba törik a párbeszédablakban.");
    }

    void layoutFollowsDialogUnits()
    {
        QFETCH(QString, prompt);
        AskTextDialog dialog({QStringLiteral("Kérdés"), prompt, QString(), QString(), nullptr});
        const DialogUnits du(dialog.font());
        const QRect label = dialog.promptLabel()->geometry();
        const QRect edit = dialog.edit()->geometry();
        const QRect ok = dialog.okButton()->geometry();
        const QRect cancel = dialog.cancelButton()->geometry();

        // Worked layout: the dialog is 180 units wide; the label and the edit start at 8 and the
        // edit is 164 wide, leaving 8 on the right. OK spans 38 to 88 and Mégsem spans 92 to 142,
        // so the pair is centred with a 38-unit margin on each side.
        QCOMPARE(dialog.width(), du.x(180));
        QCOMPARE(label.topLeft(), QPoint(du.x(8), du.y(8)));
        QVERIFY(label.width() <= du.x(164));
        // The label must be at least as tall as its text needs at its width, so a wrapped prompt
        // pushes the edit and the buttons down.
        QVERIFY(label.height() >= dialog.promptLabel()->heightForWidth(label.width()));
        QCOMPARE(edit.left(), du.x(8));
        QCOMPARE(edit.width(), du.x(164));
        // QRect::bottom() is inclusive, hence the +1. The vertical gaps of 5, 15 and 13 are
        // compared in pixels, not converted through dialog units.
        QCOMPARE(edit.top(), label.bottom() + 1 + 5);
        QCOMPARE(ok.top(), edit.bottom() + 1 + 15);
        QCOMPARE(ok.left(), du.x(38));
        QCOMPARE(cancel.left(), du.x(92));
        QCOMPARE(ok.size(), QSize(du.x(50), du.y(14)));
        QCOMPARE(cancel.size(), ok.size());
        QCOMPARE(dialog.height(), ok.bottom() + 1 + 13);
    }
};

QTEST_MAIN(TestAskDialog)
#include "tst_askdialog.moc"
