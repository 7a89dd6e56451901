/*
 * Tests the preset periods and the period and date dialogs built on them. PresetPeriod is checked
 * as a plain function of a preset and a given day. The dialog tests pin today with
 * SetTodayForTests and answer each dialog through DialogScript handlers keyed by the dialog's
 * object name. They then check what AskPeriod or AskDate handed back to the caller. Before each
 * test, init points the data folder at one temporary folder and resets the Beall() settings;
 * cleanup then sets the pinned day back to a null date.
 */
#include "common/runstate.h"
#include "core/clock.h"
#include "core/paths.h"
#include "reports/perioddialogs.h"
#include "reports/reportswindows.h"
#include "support/dialogscript.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestPeriodDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // m_dir is created once with the test object, so every test shares the same folder; init
        // only checks that it exists.
        QVERIFY(m_dir.isValid());
        SetDataDirForTests(m_dir.path());
        // A default-constructed TBeall replaces whatever settings the previous test changed.
        Beall() = TBeall();
    }
    void cleanup() { SetTodayForTests(QDate()); }

    void presets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // The preset travels through the table as an int because the column is declared int;
        // presets() casts it back.
        const auto P = [](PeriodPreset p) { return int(p); };
        QTest::newRow("today") << P(PeriodPreset::Today) << QDate(2024, 5, 15) << QDate(2024, 5, 15)
                               << QDate(2024, 5, 15);
        // ThisWeek runs Monday to Sunday: a Wednesday gives the Monday two days before and the
        // Sunday four days after.
        QTest::newRow("week of a Wednesday")
            << P(PeriodPreset::ThisWeek) << QDate(2024, 5, 15) << QDate(2024, 5, 13) << QDate(2024, 5, 19);
        // A week that starts in one year ends in the next, so the year of the last day must roll
        // over.
        QTest::newRow("week across the new year")
            << P(PeriodPreset::ThisWeek) << QDate(2024, 12, 31) << QDate(2024, 12, 30) << QDate(2025, 1, 5);
        // A Sunday closes its own week rather than opening the next one.
        QTest::newRow("week of a Sunday")
            << P(PeriodPreset::ThisWeek) << QDate(2024, 5, 19) << QDate(2024, 5, 13) << QDate(2024, 5, 19);
        // In a leap February the month must end on day 29.
        QTest::newRow("month of 29 February")
            << P(PeriodPreset::ThisMonth) << QDate(2024, 2, 29) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        // LastMonth from January lands in December of the year before.
        QTest::newRow("last month in January")
            << P(PeriodPreset::LastMonth) << QDate(2025, 1, 10) << QDate(2024, 12, 1) << QDate(2024, 12, 31);
        // From day 31 of a 31-day month, LastMonth still gives the whole month before, ending on
        // its own last day (29 here).
        QTest::newRow("last month on 31 March")
            << P(PeriodPreset::LastMonth) << QDate(2024, 3, 31) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("this year") << P(PeriodPreset::ThisYear) << QDate(2024, 7, 1) << QDate(2024, 1, 1)
                                   << QDate(2024, 12, 31);
    }

    void presets()
    {
        QFETCH(int, preset);
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // Today is passed in, so these rows need no pinned clock.
        const Period p = PresetPeriod(PeriodPreset(preset), today);
        QCOMPARE(p.first, first);
        QCOMPARE(p.last, last);
    }

    // The buttons fill the pickers and the dialog stays open; OK hands both
    // dates back, Mégsem leaves the caller's dates alone.
    void periodDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Mégsem") << false;
    }

    void periodDialog()
    {
        QFETCH(bool, ok);
        // The pinned day makes the preset button fill the same year-crossing week as the
        // presets_data row.
        SetTodayForTests(QDate(2024, 12, 31));
        DialogScript answers;
        // The lambda copies ok, which decides whether the dialog ends through OKButton or
        // CancelButton.
        answers.on(QStringLiteral("Tfrm_Idoszak"), [ok](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Időszak megadása"));
            // The preset button fills both pickers while the dialog stays open, so the pickers can
            // be read after the click.
            Click(d, "Button2"); // "Ez a hét"
            QCOMPARE(Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate(2024, 12, 30));
            QCOMPARE(Child<QDateEdit>(d, "DateTimePicker2")->date(), QDate(2025, 1, 5));
            Snapshot(d, QStringLiteral("askperiod"));
            Click(d, ok ? "OKButton" : "CancelButton");
        });
        // The caller's dates differ from the preset week, so the checks below show whether
        // AskPeriod wrote them back.
        QDate first(2024, 11, 1), last(2024, 11, 30);
        QCOMPARE(AskPeriod(nullptr, first, last), ok);
        QCOMPARE(first, ok ? QDate(2024, 12, 30) : QDate(2024, 11, 1));
        QCOMPARE(last, ok ? QDate(2025, 1, 5) : QDate(2024, 11, 30));
        // Exactly one dialog, the period dialog, must have been answered during the call.
        QCOMPARE(answers.shown(), QStringList{QStringLiteral("Tfrm_Idoszak")});
    }

    // Enter in a picker moves on and on a preset button presses it, the
    // dialog staying open; Ctrl+Enter closes it as OK whatever has the focus.
    void periodDialogKeys_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::newRow("date box") << QStringLiteral("DateTimePicker1") << int(Qt::Key_Return);
        QTest::newRow("preset button") << QStringLiteral("Button2") << int(Qt::Key_Return);
        QTest::newRow("cancel button") << QStringLiteral("CancelButton") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter, preset button") << QStringLiteral("Button5") << int(Qt::Key_Enter);
    }
    void periodDialogKeys()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        SetTodayForTests(QDate(2024, 12, 31));
        DialogScript answers;
        // Captured by reference so focused and key from the data row are visible inside the
        // handler.
        answers.on(QStringLiteral("Tfrm_Idoszak"), [&](QDialog* d) {
            // Keys are sent only after ShowActive succeeds, so they reach the focused widget of an
            // active window.
            QVERIFY(ShowActive(d));
            auto* from = Child<QDateEdit>(d, "DateTimePicker1");
            from->setFocus();
            // Plain Return in the first picker moves the focus on to the second picker instead of
            // accepting.
            QTest::keyClick(from, Qt::Key_Return);
            QVERIFY(Child<QDateEdit>(d, "DateTimePicker2")->hasFocus());
            auto* thisWeek = Child<QPushButton>(d, "Button2");
            thisWeek->setFocus();
            QTest::keyClick(thisWeek, Qt::Key_Return);
            QCOMPARE(from->date(), QDate(2024, 12, 30));
            QVERIFY(d->isVisible());
            // The dialog is still visible and still Rejected, which shows that Return on the
            // preset button did not accept it.
            QCOMPARE(d->result(), int(QDialog::Rejected));
            auto* control = Child<QWidget>(d, qPrintable(focused));
            control->setFocus();
            // Keypad Enter also carries KeypadModifier, so that row adds it to Control.
            QTest::keyClick(control, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::ControlModifier | Qt::KeypadModifier
                                                 : Qt::ControlModifier);
        });
        QDate first(2024, 11, 1), last(2024, 11, 30);
        // Every row, even with the cancel button focused, must end accepted, with the week's last
        // day in last.
        QVERIFY(AskPeriod(nullptr, first, last));
        QCOMPARE(last, QDate(2025, 1, 5));
    }

    void dateDialogKeepsPositionAndTitle()
    {
        DialogScript answers;
        // The first showing checks the title passed in and the starting date, sets a new date and
        // moves the dialog before OK.
        answers.once(QStringLiteral("Tfrm_Datum"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Új lejárat"));
            auto* box = Child<QDateEdit>(d, "DateTimePicker1");
            QCOMPARE(box->date(), QDate(2024, 5, 31));
            box->setDate(QDate(2024, 6, 30));
            d->move(40, 50);
            Snapshot(d, QStringLiteral("askdate"));
            Click(d, "OKButton");
        });
        QDate date(2024, 5, 31);
        QVERIFY(AskDate(nullptr, date, QStringLiteral("Új lejárat")));
        QCOMPARE(date, QDate(2024, 6, 30));

        // This handler clicks nothing; the checks are only that the dialog reopens with the
        // default title at the position left by the first showing.
        answers.once(QStringLiteral("Tfrm_Datum"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Dátum megadása"));
            QCOMPARE(d->pos(), QPoint(40, 50));
        });
        // Without a title argument AskDate must return false here and leave the earlier date
        // untouched.
        QVERIFY(!AskDate(nullptr, date));
        QCOMPARE(date, QDate(2024, 6, 30));
    }

private:
    // One temporary folder for the whole test object; QTemporaryDir removes it when the object is
    // destroyed.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPeriodDialogs)
#include "tst_perioddialogs.moc"
