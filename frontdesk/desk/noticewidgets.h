#pragma once

#include "desk/noticestore.h"

#include <QFrame>
#include <QLabel>
#include <functional>

class QPushButton;

// An underlined text with a hand cursor that runs `clicked` when clicked.
class LinkLabel : public QLabel
{
public:
    explicit LinkLabel(QWidget* parent);
    void onClicked(std::function<void()> clicked) { m_clicked = std::move(clicked); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_clicked;
};

// The database message along the bottom of the main window, in front of
// everything, 197 pixels high. Either button hides it; the link opens its
// address.
class NoticePanel : public QFrame
{
public:
    explicit NoticePanel(QWidget* window);

    void showNotice(const DatabaseNotice& notice);
    // The key of the message on show, 0 when none.
    int noticeKey() const { return m_notice.key; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followWindow();
    void answer(bool silence);

    DatabaseNotice m_notice;
    QColor m_fill;
    QLabel* m_text;
    LinkLabel* m_link;
    QPushButton* m_silence;
};

// The maker's news "Hírek": shown without waiting, freed when closed.
void ShowNewsWindow(QWidget* owner, const NewsItem& news, const QString& pageUrl);
// The new-version notice "Verziókövetés", shown modally.
void ShowVersionWindow(QWidget* owner, const VersionNotice& notice);
