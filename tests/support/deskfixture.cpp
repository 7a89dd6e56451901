/*
 * Sets up each test's own configuration: a temporary data folder, a reset Beall() run record, and
 * a configuration file offering one database of the test server. Beall() is shared state, so the
 * fixture resets it on both construction and destruction.
 */
#include "support/deskfixture.h"

#include "common/runstate.h"
#include "core/connectionlist.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "support/testdb.h"

#include <QFile>

TBeall& FreshRunRecord(const QString& dataDir)
{
    SetDataDirForTests(dataDir);
    // SetDataDirForTests comes first so that IniPath() and this removal refer to the new folder.
    QFile::remove(IniPath());
    Beall() = TBeall();
    Beall().Felhasznalo = QStringLiteral("anna");
    return Beall();
}

DeskFixture::DeskFixture(const QString& database, const QString& displayName)
{
    Beall() = TBeall();
    SetDataDirForTests(m_dir.path());
    // The desk's journal lives in the user's data folder: the test's own.
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    const ConnectionParams p = TestServer::params(database);
    StoreNewConnection(
        IniFile(IniPath()),
        QStringList{database, p.host, QString::number(p.port), p.user, p.password, displayName}.join(
            QLatin1Char(';')));
    // The maker's services stay off: nothing leaves the machine.
    for (const char* service : {"NewsService", "NewsPage", "VersionService"})
        IniFile(IniPath()).write(QStringLiteral("Services"), QLatin1String(service), QString());
}

DeskFixture::~DeskFixture()
{
    Beall() = TBeall();
}

QString DeskFixture::iniPath() const
{
    return IniPath();
}
