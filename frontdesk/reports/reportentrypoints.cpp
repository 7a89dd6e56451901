/*
 * Entry points of the desk's reports. Each one builds a layout with a heading of the venue name
 * and, where there is one, the period. It fills and opens a DataSet from its query and hands both
 * to the output functions of printtarget.h. Most list reports go through OutputList with the
 * printer list by index, and the cash report offers no printer choice. The card and pass picture
 * sheets go through OutputAskedReport. The traffic log narrows its heading's period to the days
 * its rows cover.
 */
#include "common/runstate.h"
#include "core/dataset.h"
#include "reports/cardsheet.h"
#include "reports/cardstore.h"
#include "reports/cashreport.h"
#include "reports/listlayout.h"
#include "reports/passlistreport.h"
#include "reports/printtarget.h"
#include "reports/reportstore.h"
#include "reports/reportswindows.h"
#include "reports/trafficlogreport.h"
#include "reports/usagebyguestreport.h"
#include "reports/usagereport.h"
#include "reports/usagesummaryreport.h"

#include <QImage>
#include <utility>

namespace {

// A list report filled from its query, out through the common output rule
// with the printer list by index.
void OutputList(QWidget* owner, const ReportLayout& layout, const QStringList& sql)
{
    // The query runs here, so the output rule already gets the filled rows.
    DataSet data;
    data.setSql(sql);
    data.open();
    OutputListReport(owner, layout, data, PrinterChoice::ByIndex);
}

// With the default invalid first date, the heading carries no period text, and last is then never
// read.
ListHeading Heading(const QDate& first = QDate(), const QDate& last = QDate())
{
    return {VenueName(), first.isValid() ? PeriodText(first, last) : QString()};
}

// The days the rows of `field` cover within the period (the period itself
// when there are none): the traffic window prints all it lists over a
// period only wide enough to keep every row.
std::pair<QDate, QDate> CoveredDays(const DataSet& data, const QString& field, const QDate& first,
                                    const QDate& last)
{
    // Both ends start invalid, so the first valid day seeds them. Rows whose field is no valid
    // date are skipped.
    QDate from, to;
    for (int row = 0; row < data.recordCount(); ++row) {
        const QDate day = data.value(row, field).toDate();
        if (day.isValid()) {
            from = from.isValid() ? qMin(from, day) : day;
            to = to.isValid() ? qMax(to, day) : day;
        }
    }
    if (!from.isValid())
        return {first, last};
    // The result is clamped to the asked period. For example, asking 1–31 March with rows on 5 and
    // 12 March gives 5–12 March.
    return {qMax(first, from), qMin(last, to)};
}

} // namespace

void PrintPassList(QWidget* owner, int guestKey)
{
    // The pass list has no period, so its heading holds only the venue name.
    OutputList(owner, PassListLayout(Heading(), Beall().FormatDb), PassReportSql(guestKey));
}

void PrintUsage(QWidget* owner, int guestKey, const QDate& first, const QDate& last)
{
    OutputList(owner, UsageLayout(Heading(first, last)), UsageSql(guestKey, first, last));
}

void PrintUsageSummary(QWidget* owner, int guestKey, const QDate& first, const QDate& last)
{
    OutputList(owner, UsageSummaryLayout(Heading(first, last), Beall().FormatDb),
               UsageSummarySql(guestKey, first, last));
}

void PrintUsageByGuest(QWidget* owner, int ticketTypeKey, const QDate& first, const QDate& last)
{
    OutputList(owner, UsageByGuestLayout(Heading(first, last), Beall().FormatDb),
               UsageByGuestSql(ticketTypeKey, first, last));
}

void PrintCards(QWidget* owner, int guestKey, int side)
{
    // Any side other than 1 prints the front.
    const CardSide cardSide = side == 1 ? CardSide::Back : CardSide::Front;
    const ReportLayout layout = CardSheetLayout(cardSide, CardSidePicture(cardSide));
    DataSet guests;
    OpenCardGuests(guests, guestKey);
    OutputAskedReport(owner, layout, guests);
}

void PrintPassPictures(QWidget* owner, const QString& pictureFile)
{
    DataSet cards;
    cards.setSql(PassPictureRowsSql());
    cards.open();
    OutputAskedReport(owner, PassPictureSheetLayout(QImage(pictureFile)), cards);
}

void PrintCashReport(QWidget* owner, const QDate& first, const QDate& last)
{
    DataSet data;
    data.setSql(CashReportSql(first, last));
    data.open();
    // PrinterChoice::None asks the target dialog without a printer choice, and the money uses
    // Beall().FormatFt.
    OutputListReport(owner, CashReportLayout(Heading(first, last), Beall().FormatFt), data,
                     PrinterChoice::None);
}

void PrintTrafficLog(QWidget* owner, const QStringList& sql, const QDate& first, const QDate& last)
{
    DataSet data;
    data.setSql(TrafficLogReportSql(sql, first, last));
    data.open();
    // The heading shows the days the rows cover, not the asked period, using the "datum" field of
    // each row.
    const auto [from, to] = CoveredDays(data, QStringLiteral("datum"), first, last);
    OutputListReport(owner, TrafficLogLayout(Heading(from, to), Beall().FormatFt), data,
                     PrinterChoice::ByIndex);
}
