#pragma once

#include "desk/noticestore.h"

#include <QObject>
#include <QTimer>

class NoticePanel;
class QWidget;

// The notices of one run of the desk, started when the main window is first
// shown: the first unread database message on the bottom panel, and the
// news and version checks on their one-shot timers. The downloads run in
// the background with a short time-out, so the desk never waits for them;
// a check that fails ends without a word.
class Notices : public QObject
{
public:
    Notices(QWidget* window, NoticeServices services);

    // The download time-out of each check.
    static constexpr int kDownloadTimeoutMs = 5000;

    void start();
    NoticePanel* panel() const { return m_panel; }

private:
    void ShowNextNotice();
    void checkNews();
    void newsArrived(bool ok);
    void checkVersion();
    void versionArrived(bool ok);

    QWidget* m_window;
    NoticeServices m_services;
    NoticePanel* m_panel;
    QTimer m_newsTimer;
    QTimer m_versionTimer;
};
