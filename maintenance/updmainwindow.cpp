#include "updmainwindow.h"

#include "connectionlistwindow.h"
#include "core/clock.h"
#include "core/connectionlist.h"
#include "core/errors.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/scriptrunner.h"
#include "creationscript.h"
#include "listchooser.h"
#include "maintenancedump.h"
#include "ui/dialogseams.h"
#include "ui/errorguard.h"
#include "ui/focuscolor.h"
#include "ui/messageboxes.h"
#include "ui/sqleditor.h"
#include "ui/tlssettingsbox.h"
#include "updconnection.h"
#include "upgradescript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace {

const QString kSqlFilter = QStringLiteral("SQL file-ok (*.sql)");

// The progress bar of the examination stays full after its eighth check.
constexpr int kUpgradeSteps = 8;

// The caret line of the tool's editors: light yellow.
const QColor kCaretLine(0xFF, 0xFF, 0xE0);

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

QPushButton* ActionButton(QAction* action, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(QStringLiteral("b") + action->objectName().mid(1));
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

QLabel* BoldValue(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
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
    void started(int lineCount) override { m_progress->setRange(0, lineCount); }
    void lineReached(int index) override
    {
        m_progress->setValue(index);
        QApplication::processEvents();
        m_editor->setCursorPosition(qMax(0, index - 1), 0);
    }
    bool statementFailed(int index, const QString& message) override
    {
        m_errors->addItem(ScriptErrorText(index, message));
        m_errorPanel->show();
        return true;
    }
    void finished() override { m_progress->setValue(0); }

private:
    QProgressBar* m_progress;
    QsciScintilla* m_editor;
    QListWidget* m_errors;
    QWidget* m_errorPanel;
};

} // namespace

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
    m_pages->addTab(newProgramPage(), QStringLiteral("Új program"));
    m_pages->addTab(upgradePage(), QStringLiteral("Verzióváltás"));
    m_pages->addTab(fixScriptPage(), QStringLiteral("Javító script futtatás"));
    m_pages->addTab(newDatabasePage(), QStringLiteral("Új adatbázis létrehozás"));
    m_pages->addTab(otherPage(), QStringLiteral("Egyebek"));
    m_pages->setCurrentIndex(0);

    m_errorPanel = new QGroupBox(QStringLiteral("Hibalista"), this);
    m_errorPanel->setObjectName(QStringLiteral("pHibalista"));
    m_errors = new QListWidget(m_errorPanel);
    m_errors->setObjectName(QStringLiteral("lbHibalista"));
    auto* errorLayout = new QVBoxLayout(m_errorPanel);
    errorLayout->addWidget(m_errors);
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
    m_progress->setRange(1, 33);
    m_progress->setValue(1);
    m_progress->setTextVisible(false);
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_progress, 1);

    setConnected(false);
    m_aV1->setEnabled(false);
    m_aV2->setEnabled(false);
    InstallFocusColor(this);

    setFixedSize(860, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

UpdMainWindow::~UpdMainWindow()
{
    DisconnectUpd();
}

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

    m_port = new QLineEdit(QStringLiteral("3306"), panel);
    m_port->setObjectName(QStringLiteral("ePort"));
    caption(QStringLiteral("port"), m_port);
    layout->addWidget(m_port);

    m_tlsButton = new QPushButton(TlsSummary(m_tls), panel);
    m_tlsButton->setObjectName(QStringLiteral("bTls"));
    m_tlsButton->setAccessibleName(QStringLiteral("Titkosított kapcsolat"));
    connect(m_tlsButton, &QPushButton::clicked, this, [this] {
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

QWidget* UpdMainWindow::newProgramPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsUjProgram"));
    auto* layout = new QVBoxLayout(page);

    auto* servers = new QGroupBox(QStringLiteral("Még nem rendelkezem MySQL adatbázis kezelővel"), page);
    auto* serverRow = new QHBoxLayout(servers);
    for (const auto& [domain, name] : {std::pair{QStringLiteral("www.mysql.com"), "bMysql"},
                                       std::pair{QStringLiteral("mariadb.org"), "bMariadb"}}) {
        auto* button = new QPushButton(domain, servers);
        button->setObjectName(QString::fromLatin1(name));
        const QString url = QStringLiteral("https://") + domain;
        connect(button, &QPushButton::clicked, this, [url] { OpenUrl(url); });
        serverRow->addWidget(button);
    }
    auto* picture = new QLabel(servers);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    serverRow->addWidget(picture);
    serverRow->addStretch(1);
    layout->addWidget(servers);

    auto* help = new QGroupBox(QStringLiteral("Segítség"), page);
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->addWidget(new QLabel(
        QStringLiteral("Telepítéshez munkaidőben telefonos segítséget nyújtunk: +36 1 000 0000"), help));
    layout->addWidget(help);

    auto* internet = new QGroupBox(QStringLiteral("Internet"), page);
    auto* internetLayout = new QVBoxLayout(internet);
    internetLayout->addWidget(
        new QLabel(QStringLiteral("Programom az Interneten keresztül szeretném használni\n"
                                  "(Tárhely szükséges)\n+36 1 000 0000"),
                   internet));
    layout->addWidget(internet);

    auto* partners = new QGroupBox(QStringLiteral("Helyszíni telepítés (szükség szerint)"), page);
    auto* partnerLayout = new QVBoxLayout(partners);
    auto* table = new QTableWidget(1, 3, partners);
    table->setObjectName(QStringLiteral("sgPartnerek"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Cég"), QStringLiteral("Megye"), QStringLiteral("Telefon")});
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Ovix Kft.")));
    table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Budapest")));
    table->setItem(0, 2, new QTableWidgetItem(QStringLiteral("+36 1 000 0000")));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    partnerLayout->addWidget(table);
    layout->addWidget(partners, 1);
    return page;
}

QsciScintilla* UpdMainWindow::newEditor(const char* name)
{
    auto* editor = new QsciScintilla(this);
    editor->setObjectName(QString::fromLatin1(name));
    SetUpSqlEditor(editor, kCaretLine);
    return editor;
}

QWidget* UpdMainWindow::upgradePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsVerzio"));
    auto* layout = new QVBoxLayout(page);
    auto* versions = new QFormLayout;
    m_currentVersion = BoldValue(QString(), "lVerzioAdatbazis", page);
    versions->addRow(QStringLiteral("Adatbázis jelenlegi verzió"), m_currentVersion);
    versions->addRow(QStringLiteral("Verzióváltó csomag verzió"),
                     BoldValue(ReleaseVersion(), "lVerzioCsomag", page));
    layout->addLayout(versions);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton(m_aV1, page));
    buttons->addWidget(ActionButton(m_aV2, page));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_upgradeEditor = newEditor("mVerzio");
    layout->addWidget(m_upgradeEditor, 1);
    return page;
}

QWidget* UpdMainWindow::fixScriptPage()
{
    m_fixPage = new QWidget(this);
    m_fixPage->setObjectName(QStringLiteral("tsJavito"));
    auto* layout = new QVBoxLayout(m_fixPage);
    auto* toolBar = new QToolBar(m_fixPage);
    toolBar->setObjectName(QStringLiteral("tbJavito"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({m_aMegnyit, m_aMent, m_aFuttat});
    toolBar->addSeparator();
    toolBar->addAction(m_aBezar);
    layout->addWidget(toolBar);
    m_fixEditor = newEditor("mJavito");
    layout->addWidget(m_fixEditor, 1);
    return m_fixPage;
}

QWidget* UpdMainWindow::newDatabasePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsUjAdatbazis"));
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    m_newDatabase = new QLineEdit(page);
    m_newDatabase->setObjectName(QStringLiteral("eUjAdatbazis"));
    auto* label = new QLabel(QStringLiteral("Új adatbázis neve"), page);
    label->setBuddy(m_newDatabase);
    row->addWidget(label);
    row->addWidget(m_newDatabase);
    row->addWidget(ActionButton(m_aUjAdatb1, page));
    row->addWidget(ActionButton(m_aUjAdatb2, page));
    layout->addLayout(row);
    m_creationEditor = newEditor("mUjAdatbazis");
    layout->addWidget(m_creationEditor, 1);
    return page;
}

QWidget* UpdMainWindow::otherPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsEgyebek"));
    auto* layout = new QVBoxLayout(page);
    m_iniPath = new QLineEdit(IniPath(), page);
    m_iniPath->setObjectName(QStringLiteral("eIniHely"));
    m_iniPath->setReadOnly(true);
    auto* label = new QLabel(QStringLiteral("INI állomány helye"), page);
    label->setBuddy(m_iniPath);
    layout->addWidget(label);
    layout->addWidget(m_iniPath);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(QStringLiteral("INI állomány megnyitása"), page);
    open->setObjectName(QStringLiteral("bIniMegnyit"));
    connect(open, &QPushButton::clicked, this, [this] { Guarded(this, [this] { openIni(); }); });
    auto* remove = new QPushButton(QStringLiteral("INI állomány törlése"), page);
    remove->setObjectName(QStringLiteral("bIniTorol"));
    connect(remove, &QPushButton::clicked, this, [this] { Guarded(this, [this] { deleteIni(); }); });
    buttons->addWidget(open);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* dump = new QHBoxLayout;
    dump->addWidget(ActionButton(m_aV4, page));
    dump->addStretch(1);
    layout->addLayout(dump);
    layout->addStretch(1);
    return page;
}

void UpdMainWindow::setConnected(bool connected)
{
    m_aConnect->setEnabled(!connected);
    for (QAction* a : {m_aDisconnect, m_aFuttat, m_aV1, m_aV2, m_aV4, m_aUjAdatb2})
        a->setEnabled(connected);
}

bool UpdMainWindow::refuseSystemDatabase()
{
    if (!IsSystemDatabase(m_database->text()))
        return false;
    ErrorBox(SystemDatabaseRefusal(), this);
    return true;
}

void UpdMainWindow::runScript(QsciScintilla* editor)
{
    WindowScriptObserver observer(m_progress, editor, m_errors, m_errorPanel);
    RunScript(EditorLines(editor), UpdConnectionName(), observer);
    InfoBox(QStringLiteral("Script futtatás kész."), this);
}

void UpdMainWindow::connectDatabase()
{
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

void UpdMainWindow::chooseFromList()
{
    const StartupChoices choices = ReadStartupChoices(Ini());
    if (choices.labels.isEmpty())
        return;
    const int picked = ChooseListEntry(choices, this);
    if (picked < 0)
        return;
    disconnectDatabase();
    const ConnectionEntry entry = ConnectionEntry::parse(choices.entries[picked]);
    m_database->setText(entry.database);
    m_host->setEditText(entry.host);
    m_port->setText(entry.port);
    m_user->setEditText(entry.user);
    m_tls = choices.tls.value(picked);
    m_tlsButton->setText(TlsSummary(m_tls));
    m_password->setFocus();
}

void UpdMainWindow::editConnectionList()
{
    EditConnectionListUpd(this);
}

void UpdMainWindow::showHelp()
{
    OpenUrl(QUrl::fromLocalFile(QDir(ProgramFilesDir()).filePath(QStringLiteral("Help/program_telepitese.htm")))
                .toString());
}

void UpdMainWindow::examineDatabase()
{
    m_progress->setRange(0, kUpgradeSteps);
    m_progress->setValue(0);
    m_upgradeEditor->clear();
    const QSqlDatabase db = UpdConnection();
    m_currentVersion->setText(DatabaseVersion(db));
    QStringList lines;
    try {
        BuildUpgradeScript(db, ProgramFilesDir(), lines,
                           [this](int done) { m_progress->setValue(qMin(done, kUpgradeSteps)); });
    } catch (...) {
        SetEditorLines(m_upgradeEditor, lines);
        throw;
    }
    SetEditorLines(m_upgradeEditor, lines);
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
    runScript(m_upgradeEditor);
    EnsureVersionRow(UpdConnection());
}

void UpdMainWindow::openScript()
{
    if (m_pages->currentWidget() != m_fixPage)
        return;
    const QString path =
        OpenFileName(QStringLiteral("Megnyit"), kSqlFilter, QFileInfo(m_scriptFile).path(), this);
    if (path.isEmpty())
        return;
    SetEditorLines(m_fixEditor, ReadScriptFile(path));
    m_scriptFile = path;
}

void UpdMainWindow::saveScript()
{
    if (m_pages->currentWidget() != m_fixPage)
        return;
    const QString path =
        SaveFileName(QStringLiteral("Mentés"), kSqlFilter, m_scriptFile, QStringLiteral("sql"), this);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(EditorLines(m_fixEditor).join(QLatin1Char('\n')).toUtf8() + '\n') < 0 || !file.commit())
        throw OvixError(QStringLiteral("A fájl nem írható: ") + path);
    m_scriptFile = path;
}

void UpdMainWindow::runFixScript()
{
    if (refuseSystemDatabase())
        return;
    runScript(m_fixEditor);
}

void UpdMainWindow::initNewDatabase()
{
    const CreationScript script = BuildCreationScript(m_newDatabase->text(), ProgramFilesDir());
    if (script.replacesEditor)
        SetEditorLines(m_creationEditor, script.lines);
    if (!script.error.isEmpty())
        ErrorBox(script.error, this);
    if (script.complete)
        m_database->setText(QStringLiteral("mysql"));
}

void UpdMainWindow::createNewDatabase()
{
    runScript(m_creationEditor);
    disconnectDatabase();
    m_database->setText(m_newDatabase->text());
}

void UpdMainWindow::dumpDatabase()
{
    if (refuseSystemDatabase())
        return;
    const QString path =
        SaveFileName(QStringLiteral("Biztonsági mentés"), kSqlFilter,
                     ProposedDumpName(m_database->text(), Today()), QStringLiteral("sql"), this);
    if (path.isEmpty())
        return;
    WriteMaintenanceDump(UpdConnection(), path, [this](int index, int count) {
        m_progress->setRange(0, count);
        m_progress->setValue(index);
        QApplication::processEvents();
    });
}

void UpdMainWindow::openIni()
{
    OpenUrl(QUrl::fromLocalFile(m_iniPath->text()).toString());
}

void UpdMainWindow::deleteIni()
{
    if (QuestionBox(QStringLiteral("Valóban töröljem az INI file-t?"), QStringLiteral("Megerősítés"), this))
        QFile::remove(m_iniPath->text());
}
