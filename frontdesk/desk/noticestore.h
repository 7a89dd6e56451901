#pragma once

#include "core/connection.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class IniFile;

// The notices of the desk: the venue's database messages (uzenet), the
// maker's news and the new-version notice, with their acknowledgements.

struct DatabaseNotice
{
    int key = 0;
    QString text;
    QString link;
    bool onlyOnce = false; // csakegyszer not 'N': no "do not warn again" button
};

// The unread message with the smallest key, if any.
std::optional<DatabaseNotice> NextUnreadNotice(QSqlDatabase db = MainConnection());
// "Rendben": the message stays unread and comes again at the next start.
void AcknowledgeNotice(int key, QSqlDatabase db = MainConnection());
// "Rendben" / "többet ne figyelmeztessen": the message is read for good.
void SilenceNotice(int key, QSqlDatabase db = MainConnection());

// The base addresses of the maker's services, from the configuration file
// (section "Services"); an empty address turns its check off.
struct NoticeServices
{
    QString news;
    QString newsPage;
    QString version;
};
NoticeServices ReadNoticeServices(const IniFile& ini);

QString NewsServiceUrl(const NoticeServices& services, int acceptedNewsId);
QString NewsPageUrl(const NoticeServices& services, const QString& newsId);
QString VersionServiceUrl(const NoticeServices& services);

// A downloaded news file "id|title|body" (UTF-8). No news: a text without
// "|", or an id that is empty, 0 or no positive number.
struct NewsItem
{
    int id = 0;
    QString idText;
    QString title;
    QString body;
};
std::optional<NewsItem> ParseNews(const QByteArray& file);

// A downloaded version file "version|text" (UTF-8).
struct VersionNotice
{
    QString version;
    QString text;
};
VersionNotice ParseVersionNotice(const QByteArray& file);

// The number in the fourth "."-separated part; 0 when it holds none.
int BuildNumber(const QString& version);
// Only the build numbers count: the offered one must pass both the running
// program's and the last one the operator dismissed.
bool OffersNewVersion(const QString& offered, const QString& accepted, const QString& own);

// The highest news id the operator dismissed.
int AcceptedNewsId(QSqlDatabase db = MainConnection());
// Stores the id unless a higher one is stored already.
void AcceptNews(int newsId, QSqlDatabase db = MainConnection());
// The version the operator dismissed last; `own` when there is no settings row.
QString AcceptedVersion(const QString& own, QSqlDatabase db = MainConnection());
void AcceptVersion(const QString& version, QSqlDatabase db = MainConnection());
