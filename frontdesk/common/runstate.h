#pragma once

#include "core/tlssettings.h"

#include <QString>

// The run record of the front-desk program: configuration values, flags of
// the venue's settings row, the connection in use and the logged-in user.
struct TBeall
{
    QString Pictures;
    bool Nyomblokk = false;
    bool AutoSave = false;
    bool Vanmindenki = false;
    QString SavePath;
    QString FormatFt;
    QString FormatDb;
    QString PrinterName;
    bool Preview = false;
    bool FullScreen = false;
    QString HtmlDir;
    QString ConStr;
    // The TLS settings of the entry in use, kept beside it in the file.
    TlsSettings ConTls;
    QString AdatbazisNev;
    int Kasszaugyfel = 0;
    bool Vanbelep = false;
    bool Rendszergazda = false;
    bool Torzsszerkeszt = false;
    bool Csakelad = false;
    bool Nyomtathat = false;
    bool Excelbe = false;
    bool Kasszanez = false;
    bool Lehetuj = false;
    bool Lehetmodosit = false;
    QString Felhasznalo;
    int FontSize = 0;
};

// The one run record of the process.
TBeall& Beall();
