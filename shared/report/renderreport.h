#pragma once

#include "report/reportlayout.h"

#include <QDateTime>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;
class ReportRows;

struct PlacedPage;

// How long the pages of a roll are painted: each as long as its own bands,
// or all as long as the longest, for a device that keeps one paper size for
// all its pages (the preview).
enum class RollPageLength { Own, Longest };

// A report laid out over its rows on pages; on a roll each page is a piece
// of the roll only as long as its bands (the layout's page height is the
// longest piece). Texts are measured as the device given draws them.
//
// A text wider than its box is drawn smaller until it fits, keeping its
// line: numbers, dates, codes and totals as small as it takes, so none is
// ever cut; other texts (names) down to 5 points, and beyond that they end
// in "…" and start at the box's left edge, so their start stays readable.
class ReportPages
{
public:
    // Throws OvixError for an expression that cannot be read.
    ReportPages(const ReportLayout& layout, const ReportRows& rows, const QPaintDevice& device,
                const QDateTime& printedAt = QDateTime::currentDateTime());
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    const ReportLayout& layout() const { return m_layout; }
    // 0 when an empty report prints nothing.
    int count() const;

    // Paints the pages first to last (from 0) on the device, which gets each
    // page's size and orientation with no margins of its own: the layout's
    // margins are kept here. Throws OvixError when it cannot be painted on.
    void paint(QPagedPaintDevice& device, int first, int last,
               RollPageLength length = RollPageLength::Own) const;

private:
    ReportLayout m_layout;
    std::vector<PlacedPage> m_pages;
};

// Lays the report out on the device and paints every page of it; the number
// of pages.
int RenderReport(const ReportLayout& layout, const ReportRows& rows, QPagedPaintDevice& device,
                 const QDateTime& printedAt = QDateTime::currentDateTime());
