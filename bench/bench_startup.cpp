// The front desk on a generated venue: from creating the main window to its
// first showing; keystrokes in the guest search box, to the first screen of
// matches and to the count that follows it; sorting the guest list by its
// total; and the program's resident memory after start-up and after the
// whole guest list has been read through.
#include "benchfigure.h"
#include "benchvenue.h"
#include "core/dataset.h"
#include "core/sqlexec.h"
#include "core/windowedquerymodel.h"
#include "desk/guestpage.h"
#include "desk/mainwindow.h"
#include "support/deskfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace {

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// The process's resident memory in MiB.
double ResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Runs events until the condition holds.
template <class Condition> void WaitFor(Condition done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!TestServer::configured()) {
        std::fprintf(stderr, "bench_startup: start the server first (scripts/db-start.sh DIR; . DIR/env)\n");
        return 1;
    }
    const BenchVenue venue;
    DeskFixture desk(venue.name());
    // The desk's own wait, not the tests' (which wait for every read).
    WindowedQueryModel::setTypingWait(WindowedQueryModel::kTypingWaitMs);
    QElapsedTimer t;
    t.start();
    MainWindow window;
    const double created = Ms(t);
    window.show();
    QCoreApplication::processEvents();
    const double shown = Ms(t);
    std::printf("start-up: window created %.0f ms, shown %.0f ms\n", created, shown);
    PrintFigure("start-up to the shown main window", Figure(shown, 0), {}, "ms");
    auto* page = window.findChild<GuestPage*>(QStringLiteral("p00"));
    DataSet& guests = page->guestList();
    WaitFor([&] { return guests.isCounted(); });
    const double startedMiB = ResidentMiB();

    // The keystroke returns to the typing at once or after a moment's wait;
    // the first screen is on show when the rows came, the count after.
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    for (const char key : {'k', 'o', 'v'}) {
        t.restart();
        QTest::keyClick(search, key);
        const double typed = Ms(t);
        WaitFor([&] { return !guests.isLoading(); });
        const double firstScreen = Ms(t);
        WaitFor([&] { return guests.isCounted() && guests.isPlaceKnown(); });
        const double counted = Ms(t);
        std::printf("search keystroke '%c' (text \"%s\"): back to typing %.1f ms, first screen %.1f ms, "
                    "counted %.1f ms (%d guests)\n",
                    key, qPrintable(search->text()), typed, firstScreen, counted, guests.recordCount());
        const QString text = search->text();
        PrintFigure(qPrintable(QStringLiteral("guest search, keystroke giving '%1', first screen").arg(text)),
                    Figure(firstScreen, 1), {}, "ms");
        PrintFigure(qPrintable(QStringLiteral("guest search, keystroke giving '%1', count shown").arg(text)),
                    Figure(counted, 1), {}, "ms");
    }
    search->clear();
    WaitFor([&] { return !guests.isLoading() && guests.isCounted() && guests.isPlaceKnown(); });

    // A title click, as the desk does it (by the total: its stale totals
    // counted again first), to the first screen; the count follows.
    const auto sortBy = [&](const QString& field) {
        t.restart();
        page->sortGuestList(field);
        const double sorted = Ms(t);
        WaitFor([&] { return guests.isCounted() && guests.isPlaceKnown(); });
        std::printf("sort by %s: first screen %.1f ms, counted %.1f ms\n", qPrintable(field), sorted, Ms(t));
        return sorted;
    };
    // After midnight the totals of the guests whose earliest pass expired
    // stand no longer: the day's first sort by the total counts them again.
    const auto midnight = [] {
        const int stale =
            SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE osszes_db_ig = CURDATE();"), 0);
        ExecSql(QStringLiteral("UPDATE ugyfel SET osszes_db_ig = CURDATE() - INTERVAL 1 DAY "
                               "WHERE osszes_db_ig = CURDATE();"));
        return stale;
    };
    constexpr int kSortTries = 5;
    QList<double> byTotal, byCard, afterMidnight;
    for (int i = 0; i < kSortTries; ++i) {
        byTotal << sortBy(QStringLiteral("db"));
        byCard << sortBy(QStringLiteral("kartya"));
    }
    int counted = 0;
    for (int i = 0; i < kSortTries; ++i) {
        counted = midnight();
        afterMidnight << sortBy(QStringLiteral("db"));
        sortBy(QStringLiteral("kartya"));
    }
    std::printf("totals counted again after midnight: %d guests\n", counted);
    PrintSpread("guest list sorted by \"Összes db\", first screen", byTotal, "ms", 0);
    PrintSpread("guest list sorted by \"Összes db\" after midnight (a day's totals counted again)",
                afterMidnight, "ms", 0);
    PrintSpread("guest list sorted by card, first screen", byCard, "ms", 0);

    // Every guest read in the list's order, as scrolling to the end reads
    // them.
    t.restart();
    QAbstractItemModel* model = guests.model();
    for (int row = 0; row < model->rowCount(); ++row)
        model->index(row, 0).data();
    const double readThrough = Ms(t);
    const double scrolledMiB = ResidentMiB();
    std::printf("resident memory: %.1f MiB after start-up, %.1f MiB after reading %d guests in %.0f ms\n",
                startedMiB, scrolledMiB, model->rowCount(), readThrough);
    PrintFigure("front desk resident memory after start-up", Figure(startedMiB, 1), {}, "MiB");
    PrintFigure("front desk resident memory after the whole guest list", Figure(scrolledMiB, 1), {}, "MiB");
    return 0;
}
