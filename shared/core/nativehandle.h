#pragma once

#include <QSqlDatabase>
#include <mysql.h>

// The client library's handle behind a Qt MySQL connection, or nullptr for
// another driver. Only for what Qt's driver does not offer (streamed results,
// the reconnect init command).
MYSQL* NativeMysqlHandle(const QSqlDatabase& db);
