#pragma once

#include "core/scriptfile.h"

#include <QString>
#include <QStringList>

// The script that creates a new database from the table and procedure
// scripts in the "SQL" folder of the program.
struct CreationScript
{
    // What the editor receives; left alone when `replacesEditor` is false.
    QStringList lines;
    bool replacesEditor = false;
    // The whole script was made: the database box is to say "mysql".
    bool complete = false;
    // The refusal to show, empty when none.
    QString error;
};

CreationScript BuildCreationScript(const QString& databaseName, const QString& programDir);

// A script shipped with the program as the editor shows it to the
// administrator: read as ReadScriptFile does, without its comments.
QStringList ReadShippedScript(const QString& path);
