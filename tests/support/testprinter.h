#pragma once

#include <QTest>

// The test queue of the private print server, or empty when none runs.
inline QString TestPrinter()
{
    return qEnvironmentVariable("OVIX_TEST_PRINTER");
}

// Use at the top of a test that prints on the test queue: fails under CI
// when the print server is missing, skips otherwise.
#define OVIX_REQUIRE_PRINTER()                                                                               \
    do {                                                                                                     \
        if (TestPrinter().isEmpty()) {                                                                       \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                         \
                QFAIL("test printer missing (run scripts/printer-start.sh and source its env)");             \
            QSKIP("test printer not configured; run scripts/test.sh");                                       \
        }                                                                                                    \
    } while (0)
