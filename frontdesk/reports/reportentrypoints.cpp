#include "reports/reportentrypoints.h"

#include "common/notyetavailable.h"
#include "common/runstate.h"
#include "core/dataset.h"
#include "reports/cashreport.h"
#include "reports/printtarget.h"
#include "reports/reportstore.h"
#include "reports/trafficlogreport.h"

// Until its report is built, each command says so.

void PrintPassList(QWidget* owner, int)
{
    NotYetAvailable(owner);
}

void PrintUsage(QWidget* owner, int, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void PrintUsageSummary(QWidget* owner, int, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void PrintUsageByGuest(QWidget* owner, int, const QDate&, const QDate&)
{
    NotYetAvailable(owner);
}

void PrintCards(QWidget* owner, int, int)
{
    NotYetAvailable(owner);
}

void PrintPassPictures(QWidget* owner, const QString&)
{
    NotYetAvailable(owner);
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
    DataSet data;
    data.setSql(TrafficLogReportSql(sql, first, last));
    data.open();
    OutputListReport(owner, TrafficLogLayout(Beall().FormatFt), data, PrinterChoice::ByIndex);
}
