/*
 * Reads and writes the desk's notice data: the unread messages of the uzenet table, the news and
 * version acknowledgements kept in the beallit settings row, and the service addresses from the
 * configuration file. It also builds the download addresses of the news and version checks and
 * splits the downloaded files on "|". Nothing here shows anything; callers decide what to do with
 * the results.
 */
#include "desk/noticestore.h"

#include "core/codec.h"
#include "core/hungarian.h"
#include "core/inifile.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/textfields.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The program's product number at the maker's services.
const QString kProduct = QStringLiteral("46");
const QString kDefaultService = QStringLiteral("https://www.vemora.example/");

// Joins with exactly one slash: a base "a" or "a/" with the path "x.php" both give "a/x.php".
QString WithPath(const QString& base, const QString& path)
{
    return base.endsWith(QLatin1Char('/')) ? base + path : base + QLatin1Char('/') + path;
}

QString FileText(const QByteArray& file)
{
    return FromCp1250(Utf8ToHungarian(file));
}

} // namespace

std::optional<DatabaseNotice> NextUnreadNotice(QSqlDatabase db)
{
    // Only the first row of the result is read; ORDER BY 1 sorts on the table's first column.
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT * FROM uzenet WHERE olvasva = 'N' ORDER BY 1;"), db);
    if (!q.next())
        return std::nullopt;
    DatabaseNotice notice;
    notice.key = q.value(QStringLiteral("uzenet")).toInt();
    notice.text = q.value(QStringLiteral("szoveg")).toString();
    notice.link = q.value(QStringLiteral("link")).toString();
    // Any value but exactly 'N', an empty one included, counts as only-once.
    notice.onlyOnce = q.value(QStringLiteral("csakegyszer")).toString() != QLatin1String("N");
    return notice;
}

void AcknowledgeNotice(int key, QSqlDatabase db)
{
    // Only the read date is set and olvasva stays 'N', so NextUnreadNotice finds the message
    // again.
    ExecSql(QStringLiteral("UPDATE uzenet SET dat_olvasva = NOW() WHERE uzenet = %1;").arg(key), db);
}

void SilenceNotice(int key, QSqlDatabase db)
{
    ExecSql(
        QStringLiteral("UPDATE uzenet SET olvasva = 'I', dat_olvasva = NOW() WHERE uzenet = %1;").arg(key),
        db);
}

NoticeServices ReadNoticeServices(const IniFile& ini)
{
    const QString section = QStringLiteral("Services");
    return {ini.read(section, QStringLiteral("NewsService"), kDefaultService),
            ini.read(section, QStringLiteral("NewsPage"), kDefaultService),
            ini.read(section, QStringLiteral("VersionService"), kDefaultService)};
}

QString NewsServiceUrl(const NoticeServices& services, int acceptedNewsId)
{
    return WithPath(services.news,
                    QStringLiteral("hirfolyam.php?prg=%1&hir=%2").arg(kProduct).arg(acceptedNewsId));
}

QString NewsPageUrl(const NoticeServices& services, const QString& newsId)
{
    return WithPath(services.newsPage, QStringLiteral("hirek.php?hir=") + newsId);
}

QString VersionServiceUrl(const NoticeServices& services)
{
    return WithPath(services.version, QStringLiteral("verziokovetes.php?prg=") + kProduct);
}

std::optional<NewsItem> ParseNews(const QByteArray& file)
{
    const QString text = FileText(file);
    // A file with no "|" at all is no news, whatever else it holds.
    if (!text.contains(QLatin1Char('|')))
        return std::nullopt;
    NewsItem news;
    news.idText = NthField(QStringLiteral("|"), text, 1);
    news.id = LenientStrToInt(news.idText);
    if (news.id <= 0)
        return std::nullopt;
    news.title = NthField(QStringLiteral("|"), text, 2);
    news.body = NthField(QStringLiteral("|"), text, 3);
    return news;
}

VersionNotice ParseVersionNotice(const QByteArray& file)
{
    const QString text = FileText(file);
    return {NthField(QStringLiteral("|"), text, 1), NthField(QStringLiteral("|"), text, 2)};
}

int BuildNumber(const QString& version)
{
    return LenientStrToInt(NthField(QStringLiteral("."), version, 4));
}

bool OffersNewVersion(const QString& offered, const QString& accepted, const QString& own)
{
    return BuildNumber(offered) > qMax(BuildNumber(accepted), BuildNumber(own));
}

int AcceptedNewsId(QSqlDatabase db)
{
    return SqlInt(QStringLiteral("SELECT hirelfogadva FROM beallit;"), 0, db);
}

void AcceptNews(int newsId, QSqlDatabase db)
{
    // The WHERE keeps the stored id from going down: accepting 7 after 9 changes no row.
    ExecSql(QStringLiteral("UPDATE beallit SET hirelfogadva = %1 WHERE hirelfogadva < %1;").arg(newsId), db);
}

QString AcceptedVersion(const QString& own, QSqlDatabase db)
{
    return SqlStr(QStringLiteral("SELECT verzioelfogadva FROM beallit;"), own, db);
}

void AcceptVersion(const QString& version, QSqlDatabase db)
{
    ExecSql(QStringLiteral("UPDATE beallit SET verzioelfogadva = %1;").arg(QuoteSql(version)), db);
}
