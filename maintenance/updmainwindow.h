#pragma once

#include "core/tlssettings.h"

#include <QMainWindow>

class FixScriptPage;
class NewDatabasePage;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QsciScintilla;
class QTabWidget;
class QWidget;
class UpgradePage;

// The maintenance tool's one window (Tfrm_Upd_Main): the connection panel at
// the left, the five pages at the right (each a widget of its own), the
// error list under them and the progress bar along the bottom. The window
// holds the actions, so their shortcuts work on every page.
class UpdMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit UpdMainWindow(QWidget* parent = nullptr);
    ~UpdMainWindow() override;

private:
    QAction* newAction(const char* name, const QString& caption, const QKeySequence& key,
                       void (UpdMainWindow::*handler)());
    QWidget* connectionPanel();

    void setConnected(bool connected);
    // The guard of the actions that must not work on the server's own database.
    bool refuseSystemDatabase();
    void runScript(QsciScintilla* editor);

    void connectDatabase();
    void disconnectDatabase();
    void chooseFromList();
    void editConnectionList();
    void showHelp();
    void examineDatabase();
    void runUpgrade();
    void openScript();
    void saveScript();
    void runFixScript();
    void initNewDatabase();
    void createNewDatabase();
    void dumpDatabase();

    QAction* m_aConnect;
    QAction* m_aDisconnect;
    QAction* m_aV1;
    QAction* m_aV2;
    QAction* m_aMegnyit;
    QAction* m_aMent;
    QAction* m_aFuttat;
    QAction* m_aBezar;
    QAction* m_aUjAdatb1;
    QAction* m_aUjAdatb2;
    QAction* m_aV4;
    QAction* m_aSugo;

    QComboBox* m_host = nullptr;
    QComboBox* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_database = nullptr;
    QLineEdit* m_port = nullptr;
    // The TLS settings of the connection: those of the entry picked from the
    // list, or set with the button under the port.
    TlsSettings m_tls;
    QPushButton* m_tlsButton = nullptr;
    QLabel* m_serverInfo = nullptr;
    QTabWidget* m_pages = nullptr;
    UpgradePage* m_upgrade = nullptr;
    FixScriptPage* m_fixScript = nullptr;
    NewDatabasePage* m_newDatabase = nullptr;
    QWidget* m_errorPanel = nullptr;
    QListWidget* m_errors = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
};
