// The cash windows on the 1 000 000-movement venue: opening one day of the
// cash desk and today's traffic log, from the command to the window about to
// show (its list read and laid out).
#include "cash/cashwindows.h"
#include "common/runstate.h"
#include "core/clock.h"
#include "support/deskfixture.h"
#include "support/testdb.h"
#include "ui/execdialog.h"
#include "venue_generator.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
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
    TestDatabase tdb;
    QElapsedTimer t;
    t.start();
    GenerateVenue(tdb.connect(QStringLiteral("generator")));
    std::printf("venue generated in %.0f ms\n", Ms(t));

    DeskFixture desk(tdb.name());
    tdb.connectMain();
    TBeall& beall = Beall();
    beall.Rendszergazda = beall.Kasszanez = beall.Nyomtathat = true;
    const QDate today = Today();
    for (int run = 1; run <= 3; ++run) {
        std::printf("run %d: cash desk, one day: %.1f ms\n", run,
                    TimeToShow([&] { ShowCashDesk(nullptr, today, today); }));
        std::printf("run %d: traffic log, today: %.1f ms\n", run,
                    TimeToShow([] { ShowTrafficLog(nullptr); }));
    }
    return 0;
}
