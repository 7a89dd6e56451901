/*
 * Provides the modal date dialogs of the reports: one asks for a period with two date editors and
 * preset buttons, the other asks for a single date. Both write back to the caller's references
 * only when closed with OK, and return whether that happened. PresetPeriod computes the preset
 * ranges. The period dialog's buttons call it with the current day at each click.
 */
#include "reports/perioddialogs.h"

#include "common/runstate.h"
#include "core/clock.h"
#include "reports/reportswindows.h"
#include "ui/dialogframe.h"
#include "ui/focuscolor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QDateEdit* NewDateBox(const QString& name, const QDate& date, QWidget* parent)
{
    // An invalid date, such as a default-constructed one from the caller, opens the editor on
    // today instead.
    auto* box = new QDateEdit(date.isValid() ? date : Today(), parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    return box;
}

QLabel* NewPicture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return picture;
}

// "OK" and "Mégsem" (Esc) under the dialog. With OK as the default, Enter
// anywhere closes as OK; without it Enter presses the focused button only.
QHBoxLayout* NewButtonRow(DialogFrame* dialog, bool okIsDefault)
{
    QPushButton* ok = dialog->newButton(QStringLiteral("OK"), QStringLiteral("OKButton"));
    ok->setDefault(okIsDefault);
    QPushButton* cancel = dialog->newButton(QStringLiteral("Mégsem"), QStringLiteral("CancelButton"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return DialogFrame::ButtonRow({ok, cancel});
}

} // namespace

Period PresetPeriod(PeriodPreset preset, const QDate& today)
{
    switch (preset) {
    case PeriodPreset::Today:
        return {today, today};
    case PeriodPreset::ThisWeek: {
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so 1 - dayOfWeek steps back to Monday. A
        // Wednesday (3) goes back 2 days, a Sunday (7) back 6.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case PeriodPreset::ThisMonth: {
        const QDate first(today.year(), today.month(), 1);
        // Adding one month to the first and stepping back a day gives the month's last day
        // whatever its length, including 29 February in leap years.
        return {first, first.addMonths(1).addDays(-1)};
    }
    case PeriodPreset::LastMonth: {
        // Stepping back a month from the first of the current month crosses the year boundary, so
        // in January this gives December of the previous year.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    case PeriodPreset::ThisYear:
        return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    }
    // Reached only for a value outside the enum's named cases; it falls back to today alone.
    return {today, today};
}

bool AskPeriod(QWidget* owner, QDate& first, QDate& last, const QString& title)
{
    DialogFrame dialog(QStringLiteral("Tfrm_Idoszak"),
                       title.isEmpty() ? QStringLiteral("Időszak megadása") : title, FrameGeometry::Position,
                       Beall().FontSize, owner);
    // Enter moves on; Ctrl+Enter closes as "OK".
    dialog.useEditorKeys([&dialog] { dialog.accept(); });

    auto* period = new QGroupBox(QStringLiteral("Időszak"), &dialog);
    period->setObjectName(QStringLiteral("GroupBox1"));
    QDateEdit* from = NewDateBox(QStringLiteral("DateTimePicker1"), first, period);
    QDateEdit* to = NewDateBox(QStringLiteral("DateTimePicker2"), last, period);
    auto* periodLayout = new QVBoxLayout(period);
    periodLayout->addWidget(from);
    periodLayout->addWidget(to);
    periodLayout->addStretch(1);

    auto* presets = new QGroupBox(QStringLiteral("Intervallum"), &dialog);
    presets->setObjectName(QStringLiteral("GroupBox2"));
    auto* presetLayout = new QVBoxLayout(presets);
    const QList<std::pair<QString, PeriodPreset>> buttons = {
        {QStringLiteral("Csak a mai nap"), PeriodPreset::Today},
        {QStringLiteral("Ez a hét"), PeriodPreset::ThisWeek},
        {QStringLiteral("Ez a hónap"), PeriodPreset::ThisMonth},
        {QStringLiteral("Múlt hónap"), PeriodPreset::LastMonth},
        {QStringLiteral("Idén"), PeriodPreset::ThisYear}};
    int number = 1;
    for (const auto& [caption, preset] : buttons) {
        auto* button = new QPushButton(caption, presets);
        button->setObjectName(QStringLiteral("Button%1").arg(number++));
        // Today() is read at click time, not when the dialog opened. Both editors are overwritten,
        // replacing any dates typed before.
        QObject::connect(button, &QPushButton::clicked, &dialog, [from, to, preset] {
            const Period p = PresetPeriod(preset, Today());
            from->setDate(p.first);
            to->setDate(p.last);
        });
        presetLayout->addWidget(button);
    }

    auto* body = new QHBoxLayout;
    body->addWidget(period, 1);
    body->addWidget(presets);
    body->addWidget(NewPicture(&dialog));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(body);
    // There is no default button, so Enter is left to the editor-key handling set up above rather
    // than closing the dialog.
    layout->addLayout(NewButtonRow(&dialog, false));
    from->setFocus();

    // On cancel, first and last keep the caller's values. On OK, the two dates are returned as
    // entered, in either order.
    if (dialog.runModal() != QDialog::Accepted)
        return false;
    first = from->date();
    last = to->date();
    return true;
}

bool AskDate(QWidget* owner, QDate& date, const QString& title)
{
    DialogFrame dialog(QStringLiteral("Tfrm_Datum"),
                       title.isEmpty() ? QStringLiteral("Dátum megadása") : title, FrameGeometry::Position,
                       Beall().FontSize, owner);
    QDateEdit* box = NewDateBox(QStringLiteral("DateTimePicker1"), date, &dialog);
    auto* body = new QHBoxLayout;
    body->addWidget(box, 1, Qt::AlignTop);
    body->addWidget(NewPicture(&dialog));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(body);
    layout->addLayout(NewButtonRow(&dialog, true));
    box->setFocus();

    // Enter anywhere closes as "OK", so only the focus colour of the editors.
    InstallFocusColor(&dialog);
    if (dialog.runModal() != QDialog::Accepted)
        return false;
    date = box->date();
    return true;
}
