// The front desk on the 100 000-guest venue: from creating the main window to
// its first showing, and one keystroke in the guest search box.
#include "desk/mainwindow.h"
#include "support/deskfixture.h"
#include "support/testdb.h"
#include "venue_generator.h"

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
    TestDatabase tdb;
    QElapsedTimer t;
    t.start();
    GenerateVenue(tdb.connect(QStringLiteral("generator")));
    std::printf("venue generated in %.0f ms\n", Ms(t));

    DeskFixture desk(tdb.name());
    t.restart();
    MainWindow window;
    const double created = Ms(t);
    window.show();
    QCoreApplication::processEvents();
    std::printf("start-up: window created %.0f ms, shown %.0f ms\n", created, Ms(t));

    auto* search = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    for (const char key : {'k', 'o', 'v'}) {
        t.restart();
        QTest::keyClick(search, key);
        QCoreApplication::processEvents();
        std::printf("search keystroke '%c' (text \"%s\"): %.1f ms\n", key, qPrintable(search->text()), Ms(t));
    }
    return 0;
}
