/*
 * A data-driven test checks DateWeek at year boundaries, where the expected numbers follow ISO
 * 8601 weeks: Monday starts the week, and week 1 holds the year's first Thursday. The same dates
 * check that DateYear and DateMonth report the calendar year and month, even when the week belongs
 * to the neighbouring year.
 */
#include "core/dates.h"

#include <QTest>

class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void dateWeek_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        // 1 Jan 2021 is a Friday, so its Monday-to-Sunday week began in 2020.
        QTest::newRow("1 Jan 2021 is in the last week of 2020") << QDate(2021, 1, 1) << 53;
        QTest::newRow("first Monday of 2021") << QDate(2021, 1, 4) << 1;
        QTest::newRow("30 Dec 2024 is in week 1 of 2025") << QDate(2024, 12, 30) << 1;
        QTest::newRow("1 Jan 2023 (Sunday)") << QDate(2023, 1, 1) << 52;
        QTest::newRow("31 Dec 2020 (Thursday)") << QDate(2020, 12, 31) << 53;
        QTest::newRow("1 Jan 2026 (Thursday)") << QDate(2026, 1, 1) << 1;
    }
    void dateWeek()
    {
        QFETCH(QDate, date);
        QFETCH(int, week);
        QCOMPARE(DateWeek(date), week);
        // The calendar year and month, not the week's year.
        QCOMPARE(DateYear(date), date.year());
        QCOMPARE(DateMonth(date), date.month());
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
