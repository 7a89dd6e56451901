// Builds a named venue database of benchmark size and keeps it:
//   bench_venue_generate NAME [GUESTS]
// GUESTS (default 100 000) sets the size: three passes, ten movements and
// two cash entries per guest.
#include "benchfigure.h"
#include "core/sqlexec.h"
#include "support/testdb.h"
#include "venue_generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The optional GUESTS argument goes through toInt, which gives 0 for text that is not a
    // number; the guests <= 0 check below rejects that case.
    const int guests = argc == 3 ? QByteArray(argv[2]).toInt() : VenueSize().guests;
    if (argc < 2 || argc > 3 || guests <= 0 || !TestServer::configured()) {
        std::fprintf(stderr, "usage: bench_venue_generate NAME [GUESTS] (with OVIX_TEST_DB_* set)\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    QProcess create;
    create.setProcessChannelMode(QProcess::ForwardedChannels);
    // Creates the empty database by script first, with its output forwarded to this terminal. If
    // the script fails or exits non-zero, the program ends with 1 before it connects.
    create.start(QStringLiteral(OVIX_SOURCE_DIR "/scripts/create-database.sh"),
                 {name, QStringLiteral(OVIX_BIN_DIR "/SQL")});
    if (!create.waitForFinished(-1) || create.exitCode() != 0)
        return 1;
    QSqlDatabase db = OpenConnection(TestServer::params(name), QStringLiteral("generate"));
    // For example, 50 000 guests give 150 000 passes, 500 000 movements and 100 000 cash entries.
    const VenueSize size = VenueSize::ForGuests(guests);
    QElapsedTimer t;
    t.start();
    GenerateVenue(db, size, [](const char* what, qint64 ms) {
        std::printf("  %s: %.1f s\n", what, ms / 1000.0);
        std::fflush(stdout);
    });
    std::printf("venue %s generated in %.1f s\n", qPrintable(name), t.elapsed() / 1000.0);
    // elapsed() is read again here, so this figure can be a little larger than the printed one.
    PrintFigure("venue generation, ten movements a guest", Figure(t.elapsed() / 1000.0, 1), {}, "s");
    return 0;
}
