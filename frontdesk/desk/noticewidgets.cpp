/*
 * Builds the widgets that show the desk's notices: a coloured panel for a database message, the
 * news window, the new-version window and the clickable link label they share. The panel lives on
 * the main window, follows its size through an event filter and writes the operator's answer back
 * with AcknowledgeNotice or SilenceNotice. The news window is shown modeless and stores its own
 * acceptance from its OK button. The version window runs modally, and ShowVersionWindow stores the
 * acceptance after it closes.
 */
#include "desk/noticewidgets.h"

#include "common/runstate.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"

#include <QCheckBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kPanelHeight = 197;
const QColor kOnlyOnceFill(255, 128, 128);
const QColor kSilenceableFill(0, 128, 192);
const QColor kNewsFill(181, 210, 240);
const QColor kVersionFill(248, 192, 184);

// The colour goes into the palette's Window role; autoFillBackground makes Qt paint it behind the
// children.
void Fill(QWidget* window, const QColor& color)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, color);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QLabel* NewHeading(const QString& text, QWidget* parent)
{
    QLabel* heading = NewLabel(QStringLiteral("TitleLabel"), text, parent);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    return heading;
}

QPushButton* NewOkButton(QWidget* parent)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), parent);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->resize(113, 27);
    return ok;
}

// The news window: shown without waiting; it keeps its bounds and frees
// itself when closed.
class NewsWindow : public DialogFrame
{
public:
    NewsWindow(QWidget* owner, const NewsItem& news, const QString& pageUrl)
        : DialogFrame(QStringLiteral("Tfrm_Hirek"), QStringLiteral("Hírek"), FrameGeometry::Bounds,
                      Beall().FontSize, owner),
          m_id(news.id), m_title(NewHeading(news.title, this)),
          m_body(NewLabel(QStringLiteral("BodyLabel"), news.body, this)),
          m_details(NewLabel(QStringLiteral("DetailsLabel"), QStringLiteral("Részletek:"), this)),
          m_link(new LinkLabel(this)), m_silence(new QCheckBox(QStringLiteral("Többet ne mutassa"), this)),
          m_ok(NewOkButton(this))
    {
        Fill(this, kNewsFill);
        m_body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_details->setWordWrap(false);
        m_link->setObjectName(QStringLiteral("LinkLabel"));
        m_link->setText(pageUrl);
        m_link->onClicked([pageUrl] { OpenUrl(pageUrl); });
        m_silence->setObjectName(QStringLiteral("SilenceBox"));
        // The news id is stored only when the box is checked; the window is accepted and closes in
        // both cases.
        connect(m_ok, &QPushButton::clicked, this, [this] {
            Guarded(this, [this] {
                if (m_silence->isChecked())
                    AcceptNews(m_id);
            });
            accept();
        });
        resize(540, 317);
    }

protected:
    void aboutToShow() override { m_title->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold)); }

    // Lays the children out from the current size: at the initial 540 x 317 the body is 521 x 191,
    // the link row sits at y 250 and the box and OK button at y 282.
    void resizeEvent(QResizeEvent* event) override
    {
        DialogFrame::resizeEvent(event);
        const int w = width();
        const int h = height();
        m_title->setGeometry(8, 8, w - 19, 30);
        m_body->setGeometry(8, 42, w - 19, h - 126);
        m_details->setGeometry(8, h - 67, 70, 20);
        m_link->setGeometry(80, h - 67, w - 91, 20);
        m_silence->setGeometry(8, h - 35, 200, 24);
        m_ok->move(w - 128, h - 35);
    }

private:
    int m_id;
    QLabel* m_title;
    QLabel* m_body;
    QLabel* m_details;
    LinkLabel* m_link;
    QCheckBox* m_silence;
    QPushButton* m_ok;
};

class VersionWindow : public DialogFrame
{
public:
    VersionWindow(QWidget* owner, const VersionNotice& notice)
        : DialogFrame(QStringLiteral("Tfrm_Verzio"), QStringLiteral("Verziókövetés: ") + notice.version,
                      FrameGeometry::Position, Beall().FontSize, owner),
          m_heading(NewHeading(QStringLiteral("Új verzió megjelenés"), this)),
          m_body(NewLabel(QStringLiteral("BodyLabel"), notice.text, this)),
          m_silence(new QCheckBox(QStringLiteral("Többet ne figyelmeztessen"), this)), m_ok(NewOkButton(this))
    {
        Fill(this, kVersionFill);
        m_body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_silence->setObjectName(QStringLiteral("SilenceBox"));
        m_ok->setDefault(true);
        // OK only accepts; reading the box and storing the version are left to ShowVersionWindow.
        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
        resize(540, 317);
    }

    bool silenced() const { return m_silence->isChecked(); }

protected:
    void aboutToShow() override { m_heading->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold)); }

    void resizeEvent(QResizeEvent* event) override
    {
        DialogFrame::resizeEvent(event);
        const int w = width();
        const int h = height();
        m_heading->setGeometry(8, 8, w - 19, 30);
        // With no link row the body runs down to 52 pixels above the bottom edge: 223 pixels high
        // at 317.
        m_body->setGeometry(8, 42, w - 19, h - 94);
        m_silence->setGeometry(8, h - 35, 220, 24);
        m_ok->move(w - 128, h - 35);
    }

private:
    QLabel* m_heading;
    QLabel* m_body;
    QCheckBox* m_silence;
    QPushButton* m_ok;
};

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The callback runs only for a left-button release inside the label, so a press dragged off it
    // does nothing; with no callback set nothing runs.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_clicked)
        m_clicked();
}

NoticePanel::NoticePanel(QWidget* window)
    : QFrame(window), m_text(NewLabel(QStringLiteral("NoticeText"), QString(), this)),
      m_link(new LinkLabel(this)),
      m_silence(new QPushButton(QStringLiteral("Rendben\ntöbbet ne figyelmeztessen"), this))
{
    setObjectName(QStringLiteral("NoticePanel"));
    m_text->setGeometry(20, 21, 521, 76);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    m_link->setObjectName(QStringLiteral("NoticeLink"));
    QFont linkFont(QStringLiteral("Arial"), 9);
    linkFont.setUnderline(true);
    m_link->setFont(linkFont);
    m_link->move(24, 108);
    // The address is read from m_notice at click time, so it is always the link of the message on
    // show.
    m_link->onClicked([this] { OpenUrl(m_notice.link); });
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_text->setPalette(white);
    m_link->setPalette(white);

    auto* ok = new QPushButton(QStringLiteral("Rendben"), this);
    ok->setObjectName(QStringLiteral("RendbenButton"));
    ok->setGeometry(20, 136, 121, 49);
    connect(ok, &QPushButton::clicked, this, [this] { answer(false); });
    m_silence->setObjectName(QStringLiteral("RendbenNeButton"));
    m_silence->setGeometry(148, 136, 217, 49);
    connect(m_silence, &QPushButton::clicked, this, [this] { answer(true); });

    // Watching the window's resizes keeps the panel on its bottom edge; the panel stays hidden
    // until showNotice.
    window->installEventFilter(this);
    hide();
}

void NoticePanel::showNotice(const DatabaseNotice& notice)
{
    m_notice = notice;
    // A message without the silence option is drawn red, one that can be silenced blue.
    m_fill = notice.onlyOnce ? kOnlyOnceFill : kSilenceableFill;
    m_silence->setVisible(!notice.onlyOnce);
    m_text->setText(notice.text);
    m_link->setText(notice.link);
    m_link->adjustSize();
    m_link->setVisible(!notice.link.isEmpty());
    // Placed before it is shown, so it appears at the bottom at once; raise puts it above the
    // window's other children.
    followWindow();
    show();
    raise();
}

bool NoticePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followWindow();
    return QFrame::eventFilter(watched, event);
}

void NoticePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    painter.setPen(QPen(Qt::white, 3));
    // The 3-pixel pen is centred on a rectangle inset by 1.5, so the white border lies wholly
    // inside the panel.
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void NoticePanel::followWindow()
{
    const QWidget* window = parentWidget();
    // Full width and 197 high on the bottom edge: in a window 768 high the panel's top is at 571.
    setGeometry(0, window->height() - kPanelHeight, window->width(), kPanelHeight);
}

void NoticePanel::answer(bool silence)
{
    // Hidden before the update, so the panel is gone whichever way the update ends.
    hide();
    Guarded(this, [&] {
        if (silence)
            SilenceNotice(m_notice.key);
        else
            AcknowledgeNotice(m_notice.key);
    });
}

void ShowNewsWindow(QWidget* owner, const NewsItem& news, const QString& pageUrl)
{
    (new NewsWindow(owner, news, pageUrl))->showModeless();
}

void ShowVersionWindow(QWidget* owner, const VersionNotice& notice)
{
    VersionWindow window(owner, notice);
    // The version counts as dismissed only when the window was accepted with the box checked; any
    // other close leaves the notice for the next check.
    if (window.runModal() == QDialog::Accepted && window.silenced())
        AcceptVersion(notice.version);
}
