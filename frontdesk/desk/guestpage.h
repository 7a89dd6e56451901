#pragma once

#include "core/dataset.h"
#include "desk/deskgrid.h"

#include <QHash>
#include <QWidget>

class PhotoView;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;

// The guest page of the main window: the guest list with its search, the
// selected guest's passes, photo and note. The main window owns the actions
// and passes them by name; the page only places them. Create it once the
// main connection exists: its lists work on that connection.
class GuestPage : public QWidget
{
    Q_OBJECT

public:
    explicit GuestPage(const QHash<QString, QAction*>& actions, QWidget* parent = nullptr);

    // Sorts by one column of the guest list, marks it and stays on the same
    // guest; opens the list when it is closed.
    void sortGuestList(const QString& field);
    QString sortField() const { return m_sortField; }
    // Re-reads the guest list and then the pass list, each only when open.
    void refresh();
    bool isGuestListOpen() const;
    // The current guest's key, 0 when the list is empty.
    int currentGuest() const;
    void showGuestPhoto(int key);
    void applyFontSize(int size);
    void setQuantityFormat(const QString& formatDb);

    DataSet& guestList() { return m_guests; }
    DataSet& passList() { return m_passes; }
    DeskGrid* guestGrid() const { return m_guestGrid; }
    DeskGrid* passGrid() const { return m_passGrid; }
    QMenu* guestGridMenu() const { return m_guestMenu; }
    QProgressBar* progressBar() const { return m_progress; }

public slots:
    void newGuest();
    void editGuest();
    void deleteGuest();

signals:
    void recordPositionChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeading();
    QWidget* buildLeftArea(const QHash<QString, QAction*>& actions);
    QWidget* buildRightPane(const QHash<QString, QAction*>& actions);

    void search(const QString& text);
    // Everything that follows a move in the guest list.
    void guestMoved();
    // Puts the data set's current row into the grid, then guestMoved().
    void showCurrentGuest();
    void moveToGuest(int key);
    void showAllGuests();
    // Both grids: a title click sorts, a double click edits the guest.
    void wireTitlesAndDoubleClick(DeskGrid* grid);
    void onTitleClicked(DeskGrid* grid, int section);
    bool guestGridShows(const QString& field) const;
    // The field the list is read in the order of (see GuestOrderField).
    QString orderField() const;
    // Brings the stored totals up to date when the list is read in their order.
    void refreshTotalsForOrder();

    DataSet m_guests;
    DataSet m_passes;
    QString m_sortField = QStringLiteral("kartya");

    QLineEdit* m_search = nullptr;
    QProgressBar* m_progress = nullptr;
    DeskGrid* m_guestGrid = nullptr;
    DeskGrid* m_passGrid = nullptr;
    QWidget* m_rightPane = nullptr;
    PhotoView* m_photo = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QMenu* m_guestMenu = nullptr;
};
