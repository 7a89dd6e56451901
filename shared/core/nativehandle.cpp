#include "core/nativehandle.h"

#include <QSqlDriver>
#include <QVariant>

MYSQL* NativeMysqlHandle(const QSqlDatabase& db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver registers the pointer type under the struct's name.
    const QByteArray type = handle.typeName();
    if (type != "st_mysql*" && type != "MYSQL*")
        return nullptr;
    return *static_cast<MYSQL* const*>(handle.data());
}
