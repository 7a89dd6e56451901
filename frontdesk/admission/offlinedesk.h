#pragma once

#include "admission/offlineadmission.h"
#include "core/connection.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QTimer>

class JournalKeeper;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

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
