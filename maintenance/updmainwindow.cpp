/*
 * Builds the tool's main window: a banner, a left panel of connection fields, tab pages for
 * upgrades, fix scripts, new databases and other tasks, an error list hidden until needed, and a
 * status bar with a progress bar. Every command is a window action created in the constructor, run
 * through Guarded and enabled or disabled by setConnected. Scripts taken from the page editors run
 * on the single maintenance connection, with WindowScriptObserver reporting progress and errors.
 * The database box's text decides which commands refuse the system database, and creating a
 * database or choosing a list entry fills that box for the next connect.
 */
#include "updmainwindow.h"

#include "connectionlistwindow.h"
#include "core/clock.h"
#include "core/connectionlist.h"
#include "core/errors.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/scriptrunner.h"
#include "creationscript.h"
#include "fixscriptpage.h"
#include "listchooser.h"
#include "maintenancedump.h"
#include "newdatabasepage.h"
#include "newprogrampage.h"
#include "otherpage.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/focuscolor.h"
#include "ui/messageboxes.h"
#include "ui/sqleditor.h"
#include "ui/tlssettingsbox.h"
#include "updconnection.h"
#include "updwidgets.h"
#include "upgradepage.h"
#include "upgradescript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace {

// The progress bar of the examination stays full after its eighth check.
constexpr int kUpgradeSteps = 8;

// The 860-pixel width matches the window's fixed width, so the banner spans the whole window.
QPixmap Banner()
{
    QPixmap pixmap(860, 64);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, pixmap.width(), 0);
    gradient.setColorAt(0, QColor(0x10, 0x3C, 0x78));
    gradient.setColorAt(1, QColor(0x5A, 0xA0, 0xDC));
    painter.fillRect(pixmap.rect(), gradient);
    QFont font = painter.font();
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Ovix.Net  adatbázis karbantartás"));
    return pixmap;
}

// Shows the runner's progress on the window: the progress bar, the caret on
// the line before the one being run, and the collected errors.
class WindowScriptObserver : public ScriptObserver
{
public:
    WindowScriptObserver(QProgressBar* progress, QsciScintilla* editor, QListWidget* errors,
                         QWidget* errorPanel)
        : m_progress(progress), m_editor(editor), m_errors(errors), m_errorPanel(errorPanel)
    {
    }
    // The range is 0 to the script's line count, so each line index maps straight onto the bar.
    void started(int lineCount) override { m_progress->setRange(0, lineCount); }
    void lineReached(int index) override
    {
        m_progress->setValue(index);
        // Processing events here lets the window repaint during a run that otherwise blocks the
        // event loop.
        QApplication::processEvents();
        m_editor->setCursorPosition(qMax(0, index - 1), 0);
    }
    // Each failed statement is appended to the list and the panel made visible; this observer
    // returns true for every failure.
    bool statementFailed(int index, const QString& message) override
    {
        m_errors->addItem(ScriptErrorText(index, message));
        m_errorPanel->show();
        return true;
    }
    // The bar goes back to empty when the run ends.
    void finished() override { m_progress->setValue(0); }

private:
    QProgressBar* m_progress;
    QsciScintilla* m_editor;
    QListWidget* m_errors;
    QWidget* m_errorPanel;
};

} // namespace

// Every action is created in the initialiser list, so each one exists before the body builds the
// pages that receive them.
UpdMainWindow::UpdMainWindow(QWidget* parent)
    : QMainWindow(parent),
      m_aConnect(newAction("aConnect", QStringLiteral("Csatlakozás"), {}, &UpdMainWindow::connectDatabase)),
      m_aDisconnect(
          newAction("aDisconnect", QStringLiteral("Leválasztás"), {}, &UpdMainWindow::disconnectDatabase)),
      m_aV1(newAction("aV1", QStringLiteral("1. Jelenlegi adatbázis vizsgálata"), {},
                      &UpdMainWindow::examineDatabase)),
      m_aV2(newAction("aV2", QStringLiteral("2. Verzióváltó futtatása"), {}, &UpdMainWindow::runUpgrade)),
      m_aMegnyit(newAction("aMegnyit", QStringLiteral("Megnyit"), QKeySequence(Qt::CTRL | Qt::Key_O),
                           &UpdMainWindow::openScript)),
      m_aMent(newAction("aMent", QStringLiteral("Mentés"), QKeySequence(Qt::CTRL | Qt::Key_S),
                        &UpdMainWindow::saveScript)),
      m_aFuttat(newAction("aFuttat", QStringLiteral("Futtat"), QKeySequence(Qt::Key_F5),
                          &UpdMainWindow::runFixScript)),
      m_aBezar(newAction("aBezar", QStringLiteral("Bezár"), {}, nullptr)),
      m_aUjAdatb1(
          newAction("aUjAdatb1", QStringLiteral("1. Inicializálás"), {}, &UpdMainWindow::initNewDatabase)),
      m_aUjAdatb2(newAction("aUjAdatb2", QStringLiteral("2. Új adatbázis létrehozás"), {},
                            &UpdMainWindow::createNewDatabase)),
      m_aV4(
          newAction("aV4", QStringLiteral("Biztonsági mentés (SQL dump)"), {}, &UpdMainWindow::dumpDatabase)),
      m_aSugo(newAction("aSugo", QStringLiteral("Súgó"), QKeySequence(Qt::Key_F1), &UpdMainWindow::showHelp))
{
    setObjectName(QStringLiteral("Tfrm_Upd_Main"));
    setWindowTitle(QStringLiteral("Ovix.Net adatbázis karbantartás V") + ReleaseVersion());
    connect(m_aBezar, &QAction::triggered, this, &QWidget::close);

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("imgBanner"));
    banner->setPixmap(Banner());

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // These three pages are kept as members because later handlers reach their editors and the
    // name box.
    m_upgrade = new UpgradePage(m_aV1, m_aV2, this);
    m_fixScript = new FixScriptPage({m_aMegnyit, m_aMent, m_aFuttat}, m_aBezar, this);
    m_newDatabase = new NewDatabasePage(m_aUjAdatb1, m_aUjAdatb2, this);
    m_pages->addTab(new NewProgramPage(this), QStringLiteral("Új program"));
    m_pages->addTab(m_upgrade, QStringLiteral("Verzióváltás"));
    m_pages->addTab(m_fixScript, QStringLiteral("Javító script futtatás"));
    m_pages->addTab(m_newDatabase, QStringLiteral("Új adatbázis létrehozás"));
    m_pages->addTab(new OtherPage(m_aV4, this), QStringLiteral("Egyebek"));
    // The window always opens on the first page, "Új program".
    m_pages->setCurrentIndex(0);

    m_errorPanel = new QGroupBox(QStringLiteral("Hibalista"), this);
    m_errorPanel->setObjectName(QStringLiteral("pHibalista"));
    m_errors = new QListWidget(m_errorPanel);
    m_errors->setObjectName(QStringLiteral("lbHibalista"));
    auto* errorLayout = new QVBoxLayout(m_errorPanel);
    errorLayout->addWidget(m_errors);
    // The error panel keeps 120 pixels of height and stays hidden until a run or an examination
    // reports something.
    m_errorPanel->setFixedHeight(120);
    m_errorPanel->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(m_pages, 1);
    right->addWidget(m_errorPanel);
    auto* body = new QHBoxLayout;
    body->addWidget(connectionPanel());
    body->addLayout(right, 1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(banner);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lStatus"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // This range applies only until the first examination, script or dump sets its own.
    m_progress->setRange(1, 33);
    m_progress->setValue(1);
    m_progress->setTextVisible(false);
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_progress, 1);

    // Starts disconnected, so only connecting and the commands that need no connection are
    // available.
    setConnected(false);
    m_aV1->setEnabled(false);
    m_aV2->setEnabled(false);
    InstallFocusColor(this);

    // The window has a fixed size and is centred on the primary screen's available area, when
    // there is a primary screen.
    setFixedSize(860, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

UpdMainWindow::~UpdMainWindow()
{
    // The maintenance connection is closed when the window is destroyed.
    DisconnectUpd();
}

// Creates an action owned by and added to the window. With WindowShortcut its key works on any
// page, so handlers that belong to one page check the current page themselves. A null handler
// leaves the action unconnected; otherwise the handler runs through Guarded.
QAction* UpdMainWindow::newAction(const char* name, const QString& caption, const QKeySequence& key,
                                  void (UpdMainWindow::*handler)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    if (handler)
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
    return action;
}

// Builds the fixed 190-pixel panel of connection fields, each preceded by a label that names it as
// buddy.
QWidget* UpdMainWindow::connectionPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pKapcsolat"));
    panel->setFixedWidth(190);
    auto* layout = new QVBoxLayout(panel);

    auto caption = [&](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, panel);
        label->setBuddy(buddy);
        layout->addWidget(label);
    };
    m_host = new QComboBox(panel);
    m_host->setObjectName(QStringLiteral("eKiszolgalo"));
    m_host->setEditable(true);
    // The empty first item makes the editable box start blank while still offering "localhost";
    // the user box below offers "root" the same way.
    m_host->addItems({QString(), QStringLiteral("localhost")});
    caption(QStringLiteral("kiszolgáló"), m_host);
    layout->addWidget(m_host);

    auto* choose = new QPushButton(QStringLiteral("Választ"), panel);
    choose->setObjectName(QStringLiteral("bValaszt"));
    connect(choose, &QPushButton::clicked, this, [this] { Guarded(this, [this] { chooseFromList(); }); });
    layout->addWidget(choose);
    auto* list = new QPushButton(QStringLiteral("Adatbázisok"), panel);
    list->setObjectName(QStringLiteral("bAdatbazisok"));
    connect(list, &QPushButton::clicked, this, [this] { Guarded(this, [this] { editConnectionList(); }); });
    layout->addWidget(list);

    m_user = new QComboBox(panel);
    m_user->setObjectName(QStringLiteral("eFelhasznalo"));
    m_user->setEditable(true);
    m_user->addItems({QString(), QStringLiteral("root")});
    caption(QStringLiteral("felhasználó"), m_user);
    layout->addWidget(m_user);

    m_password = new QLineEdit(panel);
    m_password->setObjectName(QStringLiteral("eJelszo"));
    m_password->setEchoMode(QLineEdit::Password);
    auto* eye = new QToolButton(panel);
    eye->setObjectName(QStringLiteral("bJelszoMutat"));
    eye->setText(QStringLiteral("..."));
    eye->setToolTip(QStringLiteral("Jelszó mutatása / elrejtése"));
    eye->setFocusPolicy(Qt::NoFocus);
    // The button takes no focus, and after each toggle the focus is handed back to the password
    // box, so typing can go on.
    connect(eye, &QToolButton::clicked, this, [this] {
        const bool masked = m_password->echoMode() == QLineEdit::Password;
        m_password->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
        m_password->setFocus();
    });
    caption(QStringLiteral("jelszó"), m_password);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_password);
    passwordRow->addWidget(eye);
    layout->addLayout(passwordRow);

    m_database = new QLineEdit(panel);
    m_database->setObjectName(QStringLiteral("eAdatbazis"));
    caption(QStringLiteral("adatbázis"), m_database);
    layout->addWidget(m_database);

    // The port is kept as text; 3306 is filled in as the default.
    m_port = new QLineEdit(QStringLiteral("3306"), panel);
    m_port->setObjectName(QStringLiteral("ePort"));
    caption(QStringLiteral("port"), m_port);
    layout->addWidget(m_port);

    m_tlsButton = new QPushButton(TlsSummary(m_tls), panel);
    m_tlsButton->setObjectName(QStringLiteral("bTls"));
    m_tlsButton->setAccessibleName(QStringLiteral("Titkosított kapcsolat"));
    connect(m_tlsButton, &QPushButton::clicked, this, [this] {
        // m_tls and the button's summary change only when the settings dialog reports a change.
        if (EditTlsSettings(m_tls, this))
            m_tlsButton->setText(TlsSummary(m_tls));
    });
    layout->addWidget(m_tlsButton);

    layout->addWidget(ActionButton(m_aConnect, panel));
    layout->addWidget(ActionButton(m_aDisconnect, panel));

    m_serverInfo = new QLabel(panel);
    m_serverInfo->setObjectName(QStringLiteral("lServerInfo"));
    m_serverInfo->setAlignment(Qt::AlignCenter);
    m_serverInfo->setWordWrap(true);
    QFont bold = m_serverInfo->font();
    bold.setBold(true);
    m_serverInfo->setFont(bold);
    layout->addWidget(m_serverInfo);
    layout->addStretch(1);
    layout->addWidget(ActionButton(m_aSugo, panel));
    return panel;
}

// The connect action is enabled only while disconnected, and the six listed actions only while
// connected. Initialisation, open, save, close and help are not touched, so a creation script can
// be built and scripts edited without a connection.
void UpdMainWindow::setConnected(bool connected)
{
    m_aConnect->setEnabled(!connected);
    for (QAction* a : {m_aDisconnect, m_aFuttat, m_aV1, m_aV2, m_aV4, m_aUjAdatb2})
        a->setEnabled(connected);
}

// Decides from the database box's text, not from the database the connection uses now. Returns
// true after showing the refusal.
bool UpdMainWindow::refuseSystemDatabase()
{
    if (!IsSystemDatabase(m_database->text()))
        return false;
    ErrorBox(SystemDatabaseRefusal(), this);
    return true;
}

// The observer lives only for this call. The lines are taken from the editor when the run starts,
// and the closing message appears whenever RunScript returns, even after errors were listed, but
// not when it throws.
void UpdMainWindow::runScript(QsciScintilla* editor)
{
    WindowScriptObserver observer(m_progress, editor, m_errors, m_errorPanel);
    RunScript(EditorLines(editor), UpdConnectionName(), observer);
    InfoBox(QStringLiteral("Script futtatás kész."), this);
}

void UpdMainWindow::connectDatabase()
{
    // The boxes' current texts, with an empty sixth field and the TLS settings, make the entry
    // from which the connection parameters are derived.
    const ConnectionEntry typed{m_database->text(),
                                m_host->currentText(),
                                m_port->text(),
                                m_user->currentText(),
                                m_password->text(),
                                QString(),
                                m_tls};
    const ConnectionParams params = typed.params();
    QString info;
    try {
        info = ConnectUpd(params);
    } catch (const SqlError& e) {
        ErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
        return;
    }
    m_serverInfo->setText(info);
    setConnected(true);
}

void UpdMainWindow::disconnectDatabase()
{
    DisconnectUpd();
    setConnected(false);
}

// Does nothing when the configuration lists no labels or the chooser is cancelled.
void UpdMainWindow::chooseFromList()
{
    const StartupChoices choices = ReadStartupChoices(Ini());
    if (choices.labels.isEmpty())
        return;
    const int picked = ChooseListEntry(choices, this);
    if (picked < 0)
        return;
    // The old connection is dropped first, so the boxes never describe a database other than the
    // one connected.
    disconnectDatabase();
    const ConnectionEntry entry = ConnectionEntry::parse(choices.entries[picked]);
    m_database->setText(entry.database);
    m_host->setEditText(entry.host);
    m_port->setText(entry.port);
    m_user->setEditText(entry.user);
    // value() yields default TLS settings when the TLS list has no item at the picked position.
    m_tls = choices.tls.value(picked);
    m_tlsButton->setText(TlsSummary(m_tls));
    // The password is not filled from the entry; the focus is moved to its box for the user to
    // type it.
    m_password->setFocus();
}

void UpdMainWindow::editConnectionList()
{
    EditConnectionListUpd(this);
}

void UpdMainWindow::showHelp()
{
    // The help page is a local file under the program folder, opened by the desktop's handler.
    OpenUrl(
        QUrl::fromLocalFile(QDir(ProgramFilesDir()).filePath(QStringLiteral("Help/program_telepitese.htm")))
            .toString());
}

// Examines the connected database in up to eight steps: the editor is cleared, the database
// version shown, and the upgrade script built into lines. Any findings are added to the error list
// without clearing earlier entries.
void UpdMainWindow::examineDatabase()
{
    m_progress->setRange(0, kUpgradeSteps);
    m_progress->setValue(0);
    m_upgrade->editor()->clear();
    const QSqlDatabase db = UpdConnection();
    m_upgrade->setDatabaseVersion(DatabaseVersion(db));
    QStringList lines;
    try {
        BuildUpgradeScript(db, ProgramFilesDir(), lines,
                           [this](int done) { m_progress->setValue(qMin(done, kUpgradeSteps)); });
    } catch (...) {
        SetEditorLines(m_upgrade->editor(), lines);
        throw;
    }
    SetEditorLines(m_upgrade->editor(), lines);
    const QStringList findings = UpgradeFindings(db);
    if (findings.isEmpty())
        return;
    m_errors->addItems(findings);
    m_errorPanel->show();
}

void UpdMainWindow::runUpgrade()
{
    if (refuseSystemDatabase())
        return;
    runScript(m_upgrade->editor());
    // After the script has run, the version row is written whatever errors the run listed.
    EnsureVersionRow(UpdConnection());
}

void UpdMainWindow::openScript()
{
    // Its shortcut works on every page, so the file dialog opens only while the fix-script page is
    // shown; the same holds for saving.
    if (m_pages->currentWidget() == m_fixScript)
        m_fixScript->openScript();
}

void UpdMainWindow::saveScript()
{
    if (m_pages->currentWidget() == m_fixScript)
        m_fixScript->saveScript();
}

void UpdMainWindow::runFixScript()
{
    // Refuses to run while the database box names the system database.
    if (refuseSystemDatabase())
        return;
    runScript(m_fixScript->editor());
}

void UpdMainWindow::initNewDatabase()
{
    // The result's three parts are handled independently: the editor is replaced only when
    // replacesEditor is set, an error is shown even when lines were replaced, and a complete
    // script puts "mysql" in the database box.
    const CreationScript script = BuildCreationScript(m_newDatabase->databaseName(), ProgramFilesDir());
    if (script.replacesEditor)
        SetEditorLines(m_newDatabase->editor(), script.lines);
    if (!script.error.isEmpty())
        ErrorBox(script.error, this);
    if (script.complete)
        m_database->setText(QStringLiteral("mysql"));
}

void UpdMainWindow::createNewDatabase()
{
    // Creation does not check the database box, so it runs even while the box says "mysql", as
    // initialisation leaves it.
    runScript(m_newDatabase->editor());
    // Afterwards the connection is dropped and the box takes the new name, so the next connect
    // opens the new database.
    disconnectDatabase();
    m_database->setText(m_newDatabase->databaseName());
}

void UpdMainWindow::dumpDatabase()
{
    if (refuseSystemDatabase())
        return;
    // The proposed name is built from the database box's text and today's date.
    const QString path =
        SaveFileName(QStringLiteral("Biztonsági mentés"), SqlFileFilter(),
                     ProposedDumpName(m_database->text(), Today()), QStringLiteral("sql"), this);
    if (path.isEmpty())
        return;
    WriteMaintenanceDump(UpdConnection(), path, [this](int index, int count) {
        // Each callback sets the range again, since the count is known only to the dumper.
        m_progress->setRange(0, count);
        m_progress->setValue(index);
        QApplication::processEvents();
    });
}
