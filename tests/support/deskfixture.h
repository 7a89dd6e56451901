#pragma once

#include <QString>
#include <QTemporaryDir>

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
