// The front desk on the 100 000-guest venue: from creating the main window to
// its first showing, and one keystroke in the guest search box.
#include "benchfigure.h"
#include "benchvenue.h"
#include "desk/mainwindow.h"
#include "support/deskfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace {

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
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
    QElapsedTimer t;
    t.start();
    MainWindow window;
    const double created = Ms(t);
    window.show();
    QCoreApplication::processEvents();
    const double shown = Ms(t);
    std::printf("start-up: window created %.0f ms, shown %.0f ms\n", created, shown);
    PrintFigure("start-up to the shown main window", Figure(shown, 0), {}, "ms");

    auto* search = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    for (const char key : {'k', 'o', 'v'}) {
        t.restart();
        QTest::keyClick(search, key);
        QCoreApplication::processEvents();
        const double ms = Ms(t);
        std::printf("search keystroke '%c' (text \"%s\"): %.1f ms\n", key, qPrintable(search->text()), ms);
        PrintFigure(qPrintable(QStringLiteral("guest search, keystroke giving '%1'").arg(search->text())),
                    Figure(ms, 1), {}, "ms");
    }
    return 0;
}
