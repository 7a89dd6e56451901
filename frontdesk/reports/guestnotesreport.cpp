/*
 * Builds one guest's notes as a roll report and sends it to the target the user picks.
 * GuestNotesLayout places everything in millimetres: a page header with the caption and venue, a
 * group header per guest from the ugyfel field, one detail band per note row, and a summary of
 * three small footer lines. PrintGuestNotes opens the notes query for the guest key and asks for
 * preview, print or CSV export with a printer list. It then hands the layout, the rows and the
 * chosen printer name to OutputReport.
 */
#include "reports/guestnotesreport.h"

#include "common/guestnotestore.h"
#include "common/programinfo.h"
#include "common/runstate.h"
#include "core/dataset.h"
#include "reports/listlayout.h"
#include "reports/printtarget.h"
#include "reports/reportstore.h"
#include "reports/reportswindows.h"
#include "ui/reportoutput.h"

namespace {

// The 73 mm page minus the 2 mm left and 3 mm right margins leaves exactly 68 mm, so every
// full-width rule and text box ends at the right margin.
const double kWidth = 68.0;
const ReportFont kFooterFont{QStringLiteral("Courier New"), 5};
const double kFooterLine = 3.2;

} // namespace

ReportLayout GuestNotesLayout(const QString& venue)
{
    ReportLayout layout;
    layout.name = QStringLiteral("qrUgyfel_Megjegyzes");
    layout.caption = QStringLiteral("Megjegyzések");
    layout.pageSize = QSizeF(73.0, 1000.0);
    layout.margins = QMarginsF(2.0, 10.0, 3.0, 2.0);
    layout.roll = true;
    layout.whenEmpty = WhenEmpty::PrintFrame;

    layout.pageHeader.height = 9.0;
    // The venue at the right of the title, on its line.
    layout.pageHeader.elements << ShapeElement(ElementKind::Rule, QRectF(0, 0.5, kWidth, 0))
                               << TextElement(ElementKind::Label, layout.caption, QRectF(0, 1.5, kWidth, 6.0),
                                              ListTitleFont())
                               << TextElement(ElementKind::Label, venue, QRectF(30.0, 2.8, 38.0, 3.3),
                                              ListDataFont(), Qt::AlignRight)
                               << ShapeElement(ElementKind::Rule, QRectF(0, 8.0, kWidth, 0));

    ReportGroup guest;
    guest.field = QStringLiteral("ugyfel");
    ReportFont bold = ListDataFont();
    bold.bold = true;
    guest.header.height = 12.0;
    // There are three stacked lines per guest: the name in bold at 0.5 mm, the phone at 4.2 mm and
    // the address at 7.7 mm. The last line ends at 11.0 mm, inside the 12 mm header.
    guest.header.elements << TextElement(ElementKind::Field, QStringLiteral("ugyfel_nev"),
                                         QRectF(0, 0.5, kWidth, 3.5), bold)
                          << TextElement(ElementKind::Field, QStringLiteral("telefon"),
                                         QRectF(0, 4.2, kWidth, 3.3), ListDataFont())
                          << TextElement(ElementKind::Field, QStringLiteral("cimstr"),
                                         QRectF(0, 7.7, kWidth, 3.3), ListDataFont());
    layout.groups << guest;

    ReportElement day =
        TextElement(ElementKind::Field, QStringLiteral("datum"), QRectF(0, 0.5, kWidth, 3.3), bold);
    day.format = QStringLiteral("yyyy.MM.dd");
    ReportElement text = TextElement(ElementKind::Field, QStringLiteral("megjegyzes"),
                                     QRectF(0, 7.6, kWidth, 3.3), ListDataFont());
    // Only the note text may grow. The date and the short description above it stay single lines.
    text.grows = true;
    layout.detail.height = 12.0;
    layout.detail.elements << day
                           << TextElement(ElementKind::Field, QStringLiteral("rovid"),
                                          QRectF(0, 4.0, kWidth, 3.3), ListDataFont())
                           << text << ShapeElement(ElementKind::Rule, QRectF(0, 11.6, kWidth, 0));

    // The right box (28–68 mm) overlaps the left one (0–40 mm). Its text is right-aligned, so the
    // two footer columns share one line.
    const QRectF left(0, 1.0, 40.0, kFooterLine);
    const QRectF right(28.0, 1.0, 40.0, kFooterLine);
    const QPointF next(0, kFooterLine);
    layout.summary.height = 1.0 + 3 * kFooterLine + 1.0;
    layout.summary.elements
        << ShapeElement(ElementKind::Rule, QRectF(0, 0.3, kWidth, 0))
        << TextElement(ElementKind::Label, QStringLiteral("Ovix"), left, kFooterFont)
        << TextElement(ElementKind::PrintDateTime, QString(), right, kFooterFont, Qt::AlignRight)
        << TextElement(ElementKind::PageNumber, QStringLiteral("oldal: "), left.translated(next), kFooterFont)
        << TextElement(ElementKind::Label, QStringLiteral("Megjegyzések"), right.translated(next),
                       kFooterFont, Qt::AlignRight)
        << TextElement(ElementKind::Label, QString(HomePageUrl()).remove(QStringLiteral("https://")),
                       left.translated(next * 2), kFooterFont)
        << TextElement(ElementKind::Label, layout.name, right.translated(next * 2), kFooterFont,
                       Qt::AlignRight);
    return layout;
}

// The target is asked every time, starting from the first installed printer;
// the configured printer and the preview setting play no part.
void PrintGuestNotes(QWidget* owner, int guestKey)
{
    DataSet data;
    data.setSql(GuestNotesReportSql(guestKey));
    data.open();
    // Starting at -1 makes AskPrintTarget preselect the first installed printer. On cancel it
    // stays -1, value(-1) yields an empty name, and OutputReport does nothing for the cancel code.
    int printer = -1;
    const int target = AskPrintTarget(owner, printer);
    const ReportLayout layout = GuestNotesLayout(VenueName());
    OutputReport(owner, target, layout, data, InstalledPrinterNames().value(printer));
}
