#pragma once

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// What a real HTML parser (Python's html.parser, support/htmlcells.py) finds
// in the page: its title, table cells, widths and tags.
inline QJsonObject HtmlCells(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OVIX_SOURCE_DIR "/tests/support/htmlcells.py"), path});
    python.waitForFinished(60000);
    if (python.exitCode() != 0)
        qWarning() << python.readAllStandardError();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
