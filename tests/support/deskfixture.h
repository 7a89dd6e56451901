#pragma once

#include "common/runstate.h"

#include <QString>
#include <QTemporaryDir>

// A fresh run record of the operator "anna" without rights, and a
// configuration folder of the test's own with no configuration file yet.
TBeall& FreshRunRecord(const QString& dataDir);

// A configuration folder of its own whose connection list offers one
// database of the test server, and a fresh run record.
class DeskFixture
{
public:
    explicit DeskFixture(const QString& database,
                         const QString& displayName = QStringLiteral("Teszt uszoda"));
    ~DeskFixture();

    QString iniPath() const;
    QString dataDir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
