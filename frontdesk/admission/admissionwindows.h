#pragma once

#include "core/connection.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class JournalKeeper;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// What the front desk uses of admission without the server: the quick
// entry's offline desk with its band, the admissions it decides on, and the
// journal's place and its entry tickets.

struct OfflineRequest
{
    int ticketType = 0;
    QString card; // normalised
    QString user;
    int units = 1;
    // The booking key the server books it with afterwards (the key of a try
    // whose outcome the server left unknown, so it is booked once).
    QString key;
    QDateTime at;
};

enum class OfflineOutcome {
    PassEntry,          // admitted by pass
    OneTimeEntry,       // admitted by one-time ticket
    NoPass,             // the guest has no pass of the type valid today
    BeyondShare,        // units left on the pass, but not within this desk's share
    OneTimeNeedsServer, // a one-time ticket at a venue with several desks
    Invalid,            // nobody's card and no unused ticket
};

struct OfflineAdmission
{
    OfflineOutcome outcome = OfflineOutcome::Invalid;
    int guest = 0;
    QString guestName;
    QString note;
    // The admission's number in the journal (0 when refused).
    int sequence = 0;
};

// What the card box shows for a refusal.
QString OfflineRefusalText(OfflineOutcome outcome);

// The journal of the venue's database `database` on the server(s) `hostField`,
// one file per connection entry under the user's data folder.
QString JournalPath(const QString& database, const QString& hostField);

// The Qt connection of the journal on the interface thread.
QString DeskJournalConnection();

// The entry ticket's fields (as the server's ticket view names them) of the
// journal's admission `admission`, for the desk's entry ticket layout: the
// units left are those of the last refresh less what this desk took since.
QStringList OfflineEntryTicketSql(int admission);

// The quick entry's way through an outage: the journal kept fresh in the
// background, admission from it while no server answers, the band that says
// so ("Kapcsolat nélkül", with the time since the last refresh), and the
// booking of the journal's admissions once the server answers again, after
// which the desk admits through the server as before, without a restart.
class OfflineDesk : public QObject
{
    Q_OBJECT

public:
    // The journal of connection `server` at `journalPath`; the desk and its
    // band are children of `bandParent` (the band hidden while the server
    // answers and nothing waits), and the desk goes first, with its keeper.
    OfflineDesk(const ConnectionParams& server, const QString& journalPath, int fontSize,
                QWidget* bandParent);
    ~OfflineDesk() override;
    OfflineDesk(const OfflineDesk&) = delete;
    OfflineDesk& operator=(const OfflineDesk&) = delete;

    QFrame* band() const { return m_band; }
    bool isOffline() const { return m_offline; }
    // The server did not answer: admissions go to the journal until it
    // answers again.
    void goOffline();
    // Admits from the journal (see AdmitOffline).
    OfflineAdmission admit(const OfflineRequest& request);
    // Books what waits in the journal when the server answers (the keeper's
    // rounds call it); true when nothing waits any more.
    bool bookWaiting();

signals:
    // The journal's admissions are booked and the desk admits through the
    // server again: the page reads its lists afresh.
    void backOnline();

private:
    void showBand();

    bool m_offline = false;
    bool m_booking = false;
    int m_fontSize = 0;
    QTimer m_clock;
    JournalKeeper* m_keeper = nullptr;
    QFrame* m_band = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_refused = nullptr;
};
