// The cash windows on the 1 000 000-movement venue: opening one day of the
// cash desk and today's traffic log, from the command to the window about to
// show (its list read and laid out).
#include "benchfigure.h"
#include "benchvenue.h"
#include "cash/cashwindows.h"
#include "common/runstate.h"
#include "core/clock.h"
#include "support/deskfixture.h"
#include "ui/execdialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>

namespace {

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// Runs the command with its window closed as soon as it would show; the time
// until then.
template <class Command> double TimeToShow(Command command)
{
    QElapsedTimer t;
    double shown = 0;
    const SeamOverride<int(QDialog*)> closeAtOnce(ExecDialogSeam(), [&](QDialog*) {
        shown = Ms(t);
        return int(QDialog::Rejected);
    });
    t.start();
    command();
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!TestServer::configured()) {
        std::fprintf(stderr, "bench_cash: start the server first (scripts/db-start.sh DIR; . DIR/env)\n");
        return 1;
    }
    const BenchVenue venue;
    DeskFixture desk(venue.name());
    venue.connectMain();
    TBeall& beall = Beall();
    beall.Rendszergazda = beall.Kasszanez = beall.Nyomtathat = true;
    const QDate today = Today();
    QList<double> cashDesk;
    QList<double> trafficLog;
    for (int run = 1; run <= 3; ++run) {
        cashDesk << TimeToShow([&] { ShowCashDesk(nullptr, today, today); });
        std::printf("run %d: cash desk, one day: %.1f ms\n", run, cashDesk.last());
        trafficLog << TimeToShow([] { ShowTrafficLog(nullptr); });
        std::printf("run %d: traffic log, today: %.1f ms\n", run, trafficLog.last());
    }
    PrintFigure("cash desk of one day, to shown, median of 3", Figure(SpreadOf(cashDesk).median, 1), {},
                "ms");
    PrintFigure("traffic log of today, to shown, median of 3", Figure(SpreadOf(trafficLog).median, 1), {},
                "ms");
    return 0;
}
