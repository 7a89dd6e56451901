#pragma once

#include "core/dataset.h"
#include "desk/entrystore.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

class DeskGrid;
class OfflineDesk;
class PhotoView;
class SqlError;
struct ConnectionParams;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The "Gyors belépő" page: entry by card on one of five ticket types, with
// the repeat lock, today's entries, the guest's photo and note and the day's
// counter. Create it once the main connection exists.
class QuickEntryPage : public QWidget
{
    Q_OBJECT

public:
    explicit QuickEntryPage(const QHash<QString, QAction*>& actions, QWidget* parent = nullptr);

    // Fills the five ticket-type slots; run once, at the start.
    void buildTicketButtons();
    // Opens today's entries unless they are open already.
    void openTodaysEntries();
    void focusCardBox();
    // Re-reads today's entries when they are open.
    void refresh();
    void showGuestPhoto(int guestKey);
    // Plays the error or attention sound and leaves the text selected in the
    // card box, so the next scan replaces it.
    void ShowEntryMessage(const QString& text, bool isError);

    // Keeps the desk's journal of the server `server` at `journalPath`, from
    // which the page admits while no server answers. Without it the page
    // admits through the server only.
    void keepJournal(const ConnectionParams& server, const QString& journalPath);
    OfflineDesk* offlineDesk() const { return m_offlineDesk; }
    // A failure of the idle desk's keep-alive: true when it means that no
    // server answers and the page took it (it admits from its journal).
    bool takeOutage(const SqlError& error);

    int selectedTicketType() const { return m_selectedType; }
    DataSet& todaysEntries() { return m_entries; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot
    {
        QAction* ticket = nullptr;
        QToolButton* button = nullptr;
        QToolButton* plus = nullptr;
        QLineEdit* units = nullptr;
        QToolButton* minus = nullptr;
        int ticketType = 0;
        bool hasUnits = false;
    };

    QWidget* buildLeftArea(const QHash<QString, QAction*>& actions);
    QWidget* buildRightArea();
    void buildSlot(int index, const QHash<QString, QAction*>& actions);
    void showSlot(Slot& slot, bool shown);
    void layOutLeftArea();
    void selectSlot(int index);
    void stepUnits(int index, int step);
    void enterCard();
    // The outcome of nobody's card, tried as a one-time ticket.
    void showOneTimeTicket(OneTimeResult result, QSqlQuery&& todaysEntries);
    // The card admitted from the journal while no server answers.
    void enterCardOffline(const QString& card, int units);
    // A pass entry done: units back to one, the repeat lock set.
    void passEntered(const QString& card);
    // The list the scan's call read; read here when the server sent none.
    void showTodaysEntries(QSqlQuery&& read);
    void reopenTodaysEntries();

    Slot m_slots[5];
    int m_selectedType = 0;
    QLineEdit* m_selectedUnits = nullptr;
    int m_slotCount = 0;
    int m_pitch = 0;
    QString m_lastCard;
    QTimer m_lockTimer;
    DataSet m_entries;

    QWidget* m_leftArea = nullptr;
    QToolButton* m_saleButton = nullptr;
    QLineEdit* m_cardBox = nullptr;
    DeskGrid* m_entriesGrid = nullptr;
    PhotoView* m_photo = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_counter = nullptr;
    OfflineDesk* m_offlineDesk = nullptr;
};
