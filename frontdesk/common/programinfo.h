#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The program's version, the one the database must carry.
QString ProgramVersion();

// The maker's addresses used by the help and contact actions.
QString HelpUrl();
QString HomePageUrl();
QString MailUrl();
QStringList ContactLines();

// The product picture of the splash and the about box (600 x 314).
QPixmap ProductPicture();

// The application title: "Ovix.net" at start, "Ovix.Net - " + the database's
// display name once connected.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
