#pragma once

#include <QHash>
#include <QWidget>

class QAction;

// The "Gyors belépő" page: entry by card. Its controls come with the desk's
// quick-entry work; the main window already calls these points.
class QuickEntryPage : public QWidget
{
    Q_OBJECT

public:
    explicit QuickEntryPage(const QHash<QString, QAction*>& actions, QWidget* parent = nullptr);

    void buildTicketButtons();
    // Opens today's entries unless they are open already.
    void openTodaysEntries();
    void focusCardBox();
    // Re-reads today's entries when they are open.
    void refresh();
    void showGuestPhoto(int guestKey);
};
