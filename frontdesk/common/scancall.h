#pragma once

#include <QString>
#include <QStringList>

// The quick entry's one call, the same whether the desk books a scan at once
// or the journal replays one made without the server under the key it was
// given then.
QString ScanProcedure();
QStringList ScanArguments(int ticketType, const QString& card, const QString& user, int units);
