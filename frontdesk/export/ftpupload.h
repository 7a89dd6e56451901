#pragma once

#include <QString>

// Where a file goes on an FTP server.
struct FtpTarget
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    QString folder; // empty: the login folder
    int timeoutSeconds = 30;
};

// "kiszolgáló" or "kiszolgáló:port" as a definition names its server.
FtpTarget FtpTargetOf(const QString& server, const QString& user, const QString& password,
                      const QString& folder);

// Stores the local file under its own name in the target's folder, replacing
// a file of that name. It travels under a temporary name in passive mode and
// is renamed when it has arrived whole, so a broken transfer leaves nothing
// under the final name. Throws OvixError with the reason in Hungarian and,
// after it, the server's refusal or else the client library's own words; the
// password never appears in it.
void FtpUpload(const FtpTarget& target, const QString& localFile);
