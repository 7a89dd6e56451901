#pragma once

#include "writers/tablesource.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

struct HtmlColumn
{
    QString caption;
    int width = 0; // pixels
    FieldAlignment alignment = FieldAlignment::Left;
};

// A grid as a small self-contained page: its bound columns in grid order and
// the texts the grid shows.
struct HtmlPage
{
    QString title;
    QString subtitle;
    QString applicationTitle;
    QDateTime written;
    int gridWidth = 0; // pixels
    QList<HtmlColumn> columns;
};

using HtmlCellText = std::function<QString(int row, int column)>;
// Told the number of rows written, every tenth row.
using HtmlProgress = std::function<void(int written)>;

// The column's share of the grid in whole percent, halves to the even one.
int WidthPercent(int width, int gridWidth);
// Text as page content: & < > " as entities, letters the code page lacks as
// character references.
QString HtmlText(const QString& text);

// Writes the page as Windows-1250 lines ended by CR LF; returns the rows written.
int WriteHtmlPage(QIODevice& device, const HtmlPage& page, int rowCount, const HtmlCellText& cellText,
                  const HtmlProgress& progress = {});
// The same into a file (its folder created when missing), replaced only by a
// complete page.
int SaveHtmlPage(const QString& fileName, const HtmlPage& page, int rowCount, const HtmlCellText& cellText,
                 const HtmlProgress& progress = {});
