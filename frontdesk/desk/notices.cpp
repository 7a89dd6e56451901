/*
 * Shows the database's next unread notice as soon as it starts, then, after single-shot delays,
 * checks two online services: the program version after 2 seconds and the news after 10 seconds.
 * Each check first deletes its previous download file and stops if that service is not configured.
 * Otherwise it downloads into a file in the data folder, and its callback reads the whole file
 * back and parses it. A window opens only when the file parses to a news item or to a version
 * worth offering. Every timer and callback runs through the guard with the main window, and the
 * object is that window's child.
 */
#include "desk/notices.h"

#include "common/programinfo.h"
#include "core/download.h"
#include "core/paths.h"
#include "desk/noticewidgets.h"
#include "ui/errorguard.h"

#include <QFile>

namespace {

// The last download of each service, in the data folder.
QString NewsFile()
{
    return DataDir() + QStringLiteral("/hirkov.txt");
}

QString VersionFile()
{
    return DataDir() + QStringLiteral("/Verkov.txt");
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, which is then parsed like an empty
    // download.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Notices::Notices(QWidget* window, NoticeServices services)
    : QObject(window), m_window(window), m_services(std::move(services)), m_panel(new NoticePanel(window))
{
    m_newsTimer.setObjectName(QStringLiteral("TimerHirek"));
    // The timers are parented to this object, so they stop and go away with it.
    m_newsTimer.setParent(this);
    m_newsTimer.setInterval(10000);
    m_newsTimer.setSingleShot(true);
    connect(&m_newsTimer, &QTimer::timeout, this, [this] { Guarded(m_window, [this] { checkNews(); }); });
    m_versionTimer.setObjectName(QStringLiteral("TimerVerzio"));
    m_versionTimer.setParent(this);
    m_versionTimer.setInterval(2000);
    m_versionTimer.setSingleShot(true);
    connect(&m_versionTimer, &QTimer::timeout, this,
            [this] { Guarded(m_window, [this] { checkVersion(); }); });
}

void Notices::start()
{
    Guarded(m_window, [this] { ShowNextNotice(); });
    m_newsTimer.start();
    m_versionTimer.start();
}

void Notices::ShowNextNotice()
{
    if (const std::optional<DatabaseNotice> notice = NextUnreadNotice())
        m_panel->showNotice(*notice);
}

void Notices::checkNews()
{
    const int accepted = AcceptedNewsId();
    // The old file is removed even when the service is empty, so a file left from an earlier run
    // is never parsed.
    QFile::remove(NewsFile());
    if (m_services.news.isEmpty())
        return;
    StartDownload(NewsServiceUrl(m_services, accepted), NewsFile(), kDownloadTimeoutMs, this,
                  [this](bool ok) { Guarded(m_window, [&] { newsArrived(ok); }); });
}

void Notices::newsArrived(bool ok)
{
    if (!ok)
        return;
    // Nothing is shown when the file does not parse to a news item; the page link is built from
    // the item's own id text.
    if (const std::optional<NewsItem> news = ParseNews(ReadWhole(NewsFile())))
        ShowNewsWindow(m_window, *news, NewsPageUrl(m_services, news->idText));
}

void Notices::checkVersion()
{
    QFile::remove(VersionFile());
    if (m_services.version.isEmpty())
        return;
    StartDownload(VersionServiceUrl(m_services), VersionFile(), kDownloadTimeoutMs, this,
                  [this](bool ok) { Guarded(m_window, [&] { versionArrived(ok); }); });
}

void Notices::versionArrived(bool ok)
{
    if (!ok)
        return;
    const VersionNotice notice = ParseVersionNotice(ReadWhole(VersionFile()));
    // The parsed version is weighed against both the running program's version and the one already
    // accepted for it.
    if (OffersNewVersion(notice.version, AcceptedVersion(ProgramVersion()), ProgramVersion()))
        ShowVersionWindow(m_window, notice);
}
