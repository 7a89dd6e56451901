/*
 * Tests ErrorBox, InfoBox and QuestionBox, and the guard that every widget test runs under. Most
 * tests swap the real boxes for ScriptedMessageBoxes, which records each box and answers questions
 * from a queue. realBoxesShowCaptionIconAndButtons instead puts an empty function in the seam and
 * presses a button on the real modal box from a zero-delay timer. A guard failure can only be seen
 * from outside the test that failed, so guardFailsTheTestThatRaisedIt starts this program again as
 * a child with OVIX_GUARD_CHILD set, runs one row of raisedUnderTheGuard there and reads the
 * verdict it prints.
 */
#include "ui/execdialog.h"
#include "ui/messageboxes.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// Registers the enums so QTest data columns can carry them.
Q_DECLARE_METATYPE(MessageBoxKind)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

using BoxCall = std::function<void()>;

// Answers the next real message box with the given button.
void PressOnNextBox(QMessageBox::StandardButton button, QMessageBox* seen)
{
    // A zero-delay timer fires only once an event loop runs, which is the box's own modal loop, so
    // the active modal widget is the box itself.
    QTimer::singleShot(0, [button, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Copied into seen before clicking, because the box is gone once the helper returns.
        seen->setWindowTitle(box->windowTitle());
        seen->setText(box->text());
        seen->setIcon(box->icon());
        seen->setStandardButtons(box->standardButtons());
        box->button(button)->click();
    });
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void boxesAreRecorded_data()
    {
        QTest::addColumn<BoxCall>("call");
        QTest::addColumn<MessageBoxKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QMessageBox::Icon>("icon");

        // Each row pairs a helper with the kind, caption and icon it must record. The question
        // rows show that the caption comes from the caller and that the icon can be set to
        // Warning.
        QTest::newRow("error") << BoxCall([] { ErrorBox(QStringLiteral("Árvíztűrő")); })
                               << MessageBoxKind::Error << QStringLiteral("Hiba") << QMessageBox::Critical;
        QTest::newRow("info") << BoxCall([] { InfoBox(QStringLiteral("Árvíztűrő")); }) << MessageBoxKind::Info
                              << QStringLiteral("Üzenet") << QMessageBox::Information;
        QTest::newRow("question") << BoxCall([] {
            QuestionBox(QStringLiteral("Árvíztűrő"), QStringLiteral("Megerősítés"));
        }) << MessageBoxKind::Question
                                  << QStringLiteral("Megerősítés") << QMessageBox::Question;
        QTest::newRow("question with warning icon") << BoxCall([] {
            QuestionBox(QStringLiteral("Árvíztűrő"), QStringLiteral("Törlés"), nullptr, QMessageBox::Warning);
        }) << MessageBoxKind::Question << QStringLiteral("Törlés")
                                                    << QMessageBox::Warning;
    }

    void boxesAreRecorded()
    {
        QFETCH(BoxCall, call);
        QFETCH(MessageBoxKind, kind);
        QFETCH(QString, caption);
        QFETCH(QMessageBox::Icon, icon);
        ScriptedMessageBoxes boxes;
        // One answer is queued for the question rows; error and info boxes leave it unused.
        boxes.pushAnswer(true);
        call();
        QCOMPARE(boxes.recorded().size(), 1);
        const MessageBoxRecord& box = boxes.recorded().constFirst();
        QCOMPARE(box.kind, kind);
        QCOMPARE(box.caption, caption);
        QCOMPARE(box.icon, icon);
        QCOMPARE(box.text, QStringLiteral("Árvíztűrő"));
    }

    void questionsAreAnsweredFromTheScript()
    {
        ScriptedMessageBoxes boxes;
        boxes.pushAnswer(true);
        boxes.pushAnswer(false);
        // A box that asks nothing leaves the answers to the questions.
        ErrorBox(QStringLiteral("hiba"));
        QVERIFY(QuestionBox(QStringLiteral("1?"), QStringLiteral("Megerősítés")));
        QVERIFY(!QuestionBox(QStringLiteral("2?"), QStringLiteral("Megerősítés")));
        // With the queue empty, the third question logs this warning and gets false; ignoreMessage
        // declares the warning expected.
        QTest::ignoreMessage(QtWarningMsg, "scripted seam: no answer queued, giving the default");
        QVERIFY(!QuestionBox(QStringLiteral("3?"), QStringLiteral("Megerősítés")));
        // One error plus three questions.
        QCOMPARE(boxes.recorded().size(), 4);
        QCOMPARE(boxes.recorded().at(3).text, QStringLiteral("3?"));
    }

    void scriptsNestAndRestore()
    {
        // The inner script replaces the outer while it lives; once it is destroyed the outer gets
        // boxes again and never saw "belső".
        ScriptedMessageBoxes outer;
        {
            ScriptedMessageBoxes inner;
            InfoBox(QStringLiteral("belső"));
            QCOMPARE(inner.recorded().size(), 1);
        }
        InfoBox(QStringLiteral("külső"));
        QCOMPARE(outer.recorded().size(), 1);
        QCOMPARE(outer.recorded().constFirst().text, QStringLiteral("külső"));
    }

    // The box steals the activation; ErrorBox and QuestionBox give it back,
    // InfoBox does not.
    void activationIsRestored_data()
    {
        QTest::addColumn<BoxCall>("call");
        QTest::addColumn<bool>("restored");
        QTest::newRow("error") << BoxCall([] { ErrorBox(QStringLiteral("x")); }) << true;
        QTest::newRow("question") << BoxCall([] { QuestionBox(QStringLiteral("x"), QStringLiteral("y")); })
                                  << true;
        QTest::newRow("info") << BoxCall([] { InfoBox(QStringLiteral("x")); }) << false;
    }

    void activationIsRestored()
    {
        QFETCH(BoxCall, call);
        QFETCH(bool, restored);
        // The desk is active first; the seam makes thief active to imitate a box taking the
        // activation, and returns whether that worked.
        QWidget desk;
        QWidget thief;
        desk.show();
        thief.show();
        desk.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk));

        SeamOverride<bool(const MessageBoxRecord&)> stealing(MessageBoxSeam(), [&](const MessageBoxRecord&) {
            thief.activateWindow();
            return QTest::qWaitForWindowActive(&thief);
        });
        call();
        // The short wait lets any activation the helper asked for take effect before the check.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow() == &desk, restored);
    }

    // The windows a test may raise under the guard that every widget test
    // runs with; run only as the child of guardFailsTheTestThatRaisedIt.
    void raisedUnderTheGuard_data()
    {
        QTest::addColumn<BoxCall>("call");
        QTest::newRow("error box") << BoxCall([] { ErrorBox(QStringLiteral("Érvénytelen kártya.")); });
        QTest::newRow("question") << BoxCall(
            [] { QuestionBox(QStringLiteral("Töröljem?"), QStringLiteral("Megerősítés")); });
        QTest::newRow("dialog") << BoxCall([] {
            QDialog dialog;
            dialog.setObjectName(QStringLiteral("Tfrm_Proba"));
            dialog.setWindowTitle(QStringLiteral("Próba"));
            ExecDialog(&dialog);
        });
        QTest::newRow("recorded, never checked") << BoxCall([] {
            ScriptedMessageBoxes boxes;
            InfoBox(QStringLiteral("Export kész."));
        });
        QTest::newRow("checked after it came") << BoxCall([] {
            ScriptedMessageBoxes boxes;
            InfoBox(QStringLiteral("Export kész."));
            QCOMPARE(boxes.recorded().size(), 1);
        });
        QTest::newRow("question answered from the queue") << BoxCall([] {
            ScriptedMessageBoxes boxes;
            boxes.pushAnswer(true);
            QVERIFY(QuestionBox(QStringLiteral("Töröljem?"), QStringLiteral("Megerősítés")));
        });
    }
    void raisedUnderTheGuard()
    {
        // Outside the child started below, this row would raise real unscripted boxes, so it
        // skips.
        if (qEnvironmentVariableIsEmpty("OVIX_GUARD_CHILD"))
            QSKIP("run by guardFailsTheTestThatRaisedIt");
        QFETCH(BoxCall, call);
        call();
    }

    // A box or dialog that the test did not script, or a recorded box it
    // never looked at, fails the test that raised it, with its text.
    void guardFailsTheTestThatRaisedIt_data()
    {
        // The first four rows expect the guard's failure text; the last two must pass because the
        // box was checked or the question used a queued answer.
        QTest::addColumn<QString>("failure"); // empty: the test passes
        QTest::newRow("error box") << "Unscripted error box \"Hiba\": \"Érvénytelen kártya.\" came up.";
        QTest::newRow("question") << "Unscripted question \"Megerősítés\": \"Töröljem?\" came up.";
        QTest::newRow("dialog") << "Unscripted dialog Tfrm_Proba (\"Próba\") came up.";
        QTest::newRow("recorded, never checked")
            << "Unexpected message box never checked: information box \"Üzenet\": \"Export kész.\".";
        QTest::newRow("checked after it came") << "";
        QTest::newRow("question answered from the queue") << "";
    }
    void guardFailsTheTestThatRaisedIt()
    {
        QFETCH(QString, failure);
        // The row tag picks the same row in the child through the "function:tag" argument.
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OVIX_GUARD_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("raisedUnderTheGuard:") + row});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        if (failure.isEmpty()) {
            QVERIFY2(child.exitCode() == 0, qPrintable(output));
            return;
        }
        // The child must fail with the exact QTest line that names this row and the guard's text.
        QVERIFY2(child.exitCode() != 0, qPrintable(output));
        QVERIFY2(
            output.contains(
                QStringLiteral("FAIL!  : TestMessageBoxes::raisedUnderTheGuard(%1) %2").arg(row, failure)),
            qPrintable(output));
    }

    void realBoxesShowCaptionIconAndButtons_data()
    {
        QTest::addColumn<BoxCall>("call");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("answer");

        // Button sets are carried as int so they can be compared with standardButtons().
        const int ok = QMessageBox::Ok;
        const int yesNo = QMessageBox::Yes | QMessageBox::No;
        QTest::newRow("error") << BoxCall([] { ErrorBox(QStringLiteral("Szöveg")); })
                               << QStringLiteral("Hiba") << QMessageBox::Critical << ok << ok << false;
        QTest::newRow("info") << BoxCall([] { InfoBox(QStringLiteral("Szöveg")); })
                              << QStringLiteral("Üzenet") << QMessageBox::Information << ok << ok << false;
        // Question rows leave the call empty so the test calls QuestionBox itself and keeps its
        // result; error and info return nothing, so false is expected.
        QTest::newRow("question yes") << BoxCall() << QStringLiteral("Megerősítés") << QMessageBox::Question
                                      << yesNo << int(QMessageBox::Yes) << true;
        QTest::newRow("question no") << BoxCall() << QStringLiteral("Megerősítés") << QMessageBox::Question
                                     << yesNo << int(QMessageBox::No) << false;
    }

    void realBoxesShowCaptionIconAndButtons()
    {
        QFETCH(BoxCall, call);
        QFETCH(QString, caption);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(bool, answer);

        // The real boxes, not the guard every test runs under.
        SeamOverride<bool(const MessageBoxRecord&)> real(MessageBoxSeam(), {});
        QMessageBox seen;
        // Scheduled before the call, since the call blocks in the modal box until the timer
        // presses the button.
        PressOnNextBox(QMessageBox::StandardButton(press), &seen);
        bool result = false;
        if (call)
            call();
        else
            result = QuestionBox(QStringLiteral("Szöveg"), caption);
        QCOMPARE(result, answer);
        QCOMPARE(seen.windowTitle(), caption);
        QCOMPARE(seen.text(), QStringLiteral("Szöveg"));
        QCOMPARE(seen.icon(), icon);
        QCOMPARE(int(seen.standardButtons()), buttons);
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
