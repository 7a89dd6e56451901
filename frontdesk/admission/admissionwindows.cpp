/*
 * Runs the desk's offline mode. It opens the local journal under one fixed connection name, keeps
 * a JournalKeeper refreshing it, and shows a band that reports an outage, a backlog or refusals.
 * The keeper's refreshed signal, the ten-second clock and each state change all go through
 * showBand. An answered refresh while offline, or while admissions wait, calls bookWaiting, which
 * replays the journal into the main connection. m_booking keeps showBand and a second replay away
 * while progress is on the band. When a replay leaves nothing waiting, the desk leaves offline
 * mode and emits backOnline.
 */
#include "admission/admissionwindows.h"
#include "admission/journal.h"
#include "admission/journalkeeper.h"
#include "admission/offlineadmission.h"
#include "admission/refusedlist.h"
#include "admission/replay.h"
#include "core/errors.h"
#include "ui/errorguard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSysInfo>

namespace {

// One name for the connection, shared by admit, bookWaiting and showBand; the destructor removes
// it.
const QString kJournalConnection = DeskJournalConnection();
constexpr int kClockMs = 10000;

// How long ago the journal was refreshed, as the band says it.
QString SinceText(const QDateTime& at)
{
    if (!at.isValid())
        return QStringLiteral("az adatok még nem frissültek");
    // Whole minutes or hours, truncated: 59 s reads as under a minute, 150 s as 2 minutes, 7300 s
    // as 2 hours. A time in the future gives negative seconds and falls into the first case.
    const qint64 seconds = at.secsTo(QDateTime::currentDateTime());
    QString ago;
    if (seconds < 60)
        ago = QStringLiteral("kevesebb mint egy perce");
    else if (seconds < 3600)
        ago = QStringLiteral("%1 perce").arg(seconds / 60);
    else
        ago = QStringLiteral("%1 órája").arg(seconds / 3600);
    return QStringLiteral("az adatok %1 frissültek (%2)").arg(ago, at.toString(QStringLiteral("HH:mm")));
}

void Paint(QFrame* band, const QColor& background, const QColor& text)
{
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    band->setPalette(palette);
}

} // namespace

OfflineDesk::OfflineDesk(const ConnectionParams& server, const QString& journalPath, int fontSize,
                         QWidget* bandParent)
    : QObject(bandParent), m_fontSize(fontSize)
{
    OpenJournal(journalPath, kJournalConnection);
    m_keeper = new JournalKeeper(server, journalPath, QSysInfo::machineHostName(), this);
    // An unanswered round only repaints the band; the desk stays as it is.
    connect(m_keeper, &JournalKeeper::refreshed, this, [this](bool answered) {
        if (answered &&
            (m_offline || WaitingAdmissions(QSqlDatabase::database(kJournalConnection, false)) > 0))
            bookWaiting();
        showBand();
    });

    m_band = new QFrame(bandParent);
    m_band->setObjectName(QStringLiteral("OfflineBand"));
    m_band->setAutoFillBackground(true);
    m_text = new QLabel(m_band);
    m_text->setObjectName(QStringLiteral("OfflineBandText"));
    m_refused = new QPushButton(m_band);
    m_refused->setObjectName(QStringLiteral("aVisszautasitott"));
    connect(m_refused, &QPushButton::clicked, this, [this] {
        Guarded(m_band, [this] { ShowRefusedAdmissions(kJournalConnection, m_fontSize, m_band->window()); });
    });
    auto* layout = new QHBoxLayout(m_band);
    layout->setContentsMargins(20, 4, 20, 4);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_refused);

    m_clock.setInterval(kClockMs);
    connect(&m_clock, &QTimer::timeout, this, [this] { showBand(); });
    m_clock.start();
    showBand();
}

// The keeper is deleted before the journal closes. The inner block drops the local QSqlDatabase
// copy, because removeDatabase warns while copies of a connection are still alive.
OfflineDesk::~OfflineDesk()
{
    delete m_keeper;
    {
        QSqlDatabase journal = QSqlDatabase::database(kJournalConnection, false);
        journal.close();
    }
    QSqlDatabase::removeDatabase(kJournalConnection);
}

void OfflineDesk::goOffline()
{
    m_offline = true;
    showBand();
    // The answer to this refresh is what later triggers bookWaiting.
    m_keeper->refreshNow();
}

OfflineAdmission OfflineDesk::admit(const OfflineRequest& request)
{
    return AdmitOffline(QSqlDatabase::database(kJournalConnection, false), request);
}

bool OfflineDesk::bookWaiting()
{
    // A call made while a replay runs returns false and starts nothing.
    if (m_booking)
        return false;
    m_booking = true;
    QSqlDatabase journal = QSqlDatabase::database(kJournalConnection, false);
    bool done = false;
    try {
        ReplayJournal(journal, MainConnection(), [this](int booked, int total) {
            m_text->setText(QStringLiteral("Kapcsolat helyreállt, a belépések rögzítése: %1 / %2")
                                .arg(booked)
                                .arg(total));
            m_text->repaint();
        });
        // Only waiting admissions count, so admissions refused by the server do not keep the desk
        // offline.
        done = WaitingAdmissions(journal) == 0;
    } catch (const OvixError&) {
        // The server went again: what is left waits for its next answer.
    }
    // Cleared on both paths, so a failed round lets the next answer try again.
    m_booking = false;
    // backOnline fires only on the change from offline to online, not when a backlog clears while
    // already online.
    if (done && m_offline) {
        m_offline = false;
        emit backOnline();
    }
    showBand();
    return done;
}

void OfflineDesk::showBand()
{
    // While a replay runs, its progress text stays on the band.
    if (m_booking)
        return;
    QSqlDatabase journal = QSqlDatabase::database(kJournalConnection, false);
    int waiting = 0;
    int refused = 0;
    QDateTime refreshed;
    try {
        waiting = WaitingAdmissions(journal);
        refused = RefusedAdmissions(journal);
        refreshed = JournalRefreshedAt(journal);
    } catch (const OvixError&) {
        // The band shows what it can.
    }
    // Offline takes priority (red), then waiting admissions (yellow). A band with only refusals
    // keeps yellow with empty text.
    if (m_offline) {
        m_text->setText(QStringLiteral("Kapcsolat nélkül – %1").arg(SinceText(refreshed)));
        Paint(m_band, QColor(0xC0, 0x20, 0x20), Qt::white);
    } else if (waiting > 0) {
        m_text->setText(QStringLiteral("Rögzítésre vár: %1 belépés").arg(waiting));
        Paint(m_band, QColor(0xF0, 0xC0, 0x40), Qt::black);
    } else {
        m_text->clear();
        Paint(m_band, QColor(0xF0, 0xC0, 0x40), Qt::black);
    }
    m_refused->setText(QStringLiteral("Visszautasított belépések: %1").arg(refused));
    m_refused->setVisible(refused > 0);
    m_band->setVisible(m_offline || waiting > 0 || refused > 0);
}
