#pragma once

#include <QSqlDatabase>

// The size of a generated venue.
struct VenueSize
{
    int guests = 100000;
    int passes = 300000;
    int movements = 1000000;
    int cashEntries = 200000;
};

// Fills a freshly created venue database with guests, ticket types,
// products, passes, a year of movements and cash entries, all with
// INSERT ... SELECT over the server's sequence tables.
void GenerateVenue(QSqlDatabase db, const VenueSize& size = VenueSize());
