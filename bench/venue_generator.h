#pragma once

#include <QSqlDatabase>
#include <functional>

// The size of a generated venue: per guest three passes, ten movements and
// two cash entries, over a year.
struct VenueSize
{
    int guests = 100000;
    int passes = 300000;
    int movements = 1000000;
    int cashEntries = 200000;

    static VenueSize ForGuests(int guests) { return {guests, 3 * guests, 10 * guests, 2 * guests}; }
};

// Fills a freshly created venue database with guests, ticket types,
// products, passes, a year of movements and cash entries, all with
// INSERT ... SELECT over the server's sequence tables. The large tables are
// filled without their secondary indexes, which are built afterwards in one
// sorted pass each. `step` hears the name and milliseconds of each step.
void GenerateVenue(QSqlDatabase db, const VenueSize& size = VenueSize(),
                   const std::function<void(const char*, qint64)>& step = {});
