#pragma once

#include "core/connection.h"

#include <QObject>
#include <QString>
#include <QThread>

class QTimer;

// The part of the keeper that lives on its thread: one round refreshes the
// journal over the thread's own connections and sets the next round.
class JournalRefresher : public QObject
{
    Q_OBJECT

public:
    JournalRefresher(const ConnectionParams& server, const QString& journalPath, const QString& deskName);
    ~JournalRefresher() override;
    JournalRefresher(const JournalRefresher&) = delete;
    JournalRefresher& operator=(const JournalRefresher&) = delete;

    void start();
    void round();

signals:
    void refreshed(bool serverAnswered, const QString& problem);

private:
    ConnectionParams m_server;
    QString m_journalPath;
    QString m_deskName;
    QString m_names;
    QTimer* m_timer = nullptr;
};

// Keeps the journal fresh in the background: a thread of its own with its
// own connections to the server and to the journal refreshes it every
// `interval` (the first time a moment after the start), and every few seconds
// while the server does not answer, and reports each round.
class JournalKeeper : public QObject
{
    Q_OBJECT

public:
    JournalKeeper(const ConnectionParams& server, const QString& journalPath, const QString& deskName,
                  QObject* parent = nullptr);
    ~JournalKeeper() override;
    JournalKeeper(const JournalKeeper&) = delete;
    JournalKeeper& operator=(const JournalKeeper&) = delete;

    // Asks for a round now (after it, `refreshed` tells).
    void refreshNow();

    // How long a round waits between refreshes, and while the server is away.
    static constexpr int kRefreshMs = 30000;
    static constexpr int kProbeMs = 3000;

signals:
    // After every round: whether the server answered (and the journal is
    // fresh); `problem` names what failed otherwise.
    void refreshed(bool serverAnswered, const QString& problem);

private:
    QThread m_thread;
    JournalRefresher* m_refresher = nullptr;
};
