#include "reports/reportentrypoints.h"

#include "common/runstate.h"
#include "core/dataset.h"
#include "reports/cardsheet.h"
#include "reports/cardstore.h"
#include "reports/cashreport.h"
#include "reports/passlistreport.h"
#include "reports/printtarget.h"
#include "reports/reportstore.h"
#include "reports/trafficlogreport.h"
#include "reports/usagebyguestreport.h"
#include "reports/usagereport.h"
#include "reports/usagesummaryreport.h"

#include <QImage>

namespace {

// A list report filled from its query, out through the common output rule
// with the printer list by index.
void OutputList(QWidget* owner, const ReportLayout& layout, const QStringList& sql)
{
    DataSet data;
    data.setSql(sql);
    data.open();
    OutputListReport(owner, layout, data, PrinterChoice::ByIndex);
}

} // namespace

void PrintPassList(QWidget* owner, int guestKey)
{
    OutputList(owner, PassListLayout(Beall().FormatDb), PassReportSql(guestKey));
}

void PrintUsage(QWidget* owner, int guestKey, const QDate& first, const QDate& last)
{
    OutputList(owner, UsageLayout(), UsageSql(guestKey, first, last));
}

void PrintUsageSummary(QWidget* owner, int guestKey, const QDate& first, const QDate& last)
{
    OutputList(owner, UsageSummaryLayout(Beall().FormatDb), UsageSummarySql(guestKey, first, last));
}

void PrintUsageByGuest(QWidget* owner, int ticketTypeKey, const QDate& first, const QDate& last)
{
    OutputList(owner, UsageByGuestLayout(Beall().FormatDb), UsageByGuestSql(ticketTypeKey, first, last));
}

void PrintCards(QWidget* owner, int guestKey, int side)
{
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
    OutputListReport(owner, CashReportLayout(first, last, Beall().FormatFt), data, PrinterChoice::None);
}

void PrintTrafficLog(QWidget* owner, const QStringList& sql, const QDate& first, const QDate& last)
{
    OutputList(owner, TrafficLogLayout(Beall().FormatFt), TrafficLogReportSql(sql, first, last));
}
