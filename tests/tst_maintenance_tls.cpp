/*
 * Drives the maintenance main window through its widgets to check TLS against a server account
 * that requires SSL. Each test gets a fresh temporary data directory and a new window from init,
 * and cleanup destroys them. One test stores a connection entry with TLS settings, picks it,
 * connects and then runs a USE script on the same named connection. The other types a connection,
 * sees it refused, sets a TLS mode through the dialog behind the TLS button and connects again. A
 * non-empty session cipher on the window's connection is what shows the link is encrypted.
 */
#include "core/connectionlist.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/scriptrunner.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "support/tlsaccount.h"
#include "ui/messageboxes.h"
#include "updconnection.h"
#include "updmainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Reports nothing; a failing statement stops the run.
class QuietObserver : public ScriptObserver
{
public:
    void started(int) override {}
    void lineReached(int) override {}
    bool statementFailed(int, const QString&) override { return false; }
    void finished() override {}
};

} // namespace

// The maintenance tool over TLS: an entry's TLS settings come with it from
// the connection list, the button under the port sets them for a typed
// connection, and a script's USE keeps them.
class TestMaintenanceTls : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt for each test by init, so no typed field or TLS choice carries over from one test to
    // the next.
    std::unique_ptr<UpdMainWindow> m_window;

    // Gives the helpers the window as a plain QWidget, in which they look up children by object
    // name.
    QWidget* w() const { return m_window.get(); }

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        m_dir = std::make_unique<QTemporaryDir>();
        InitProgramPaths(QStringLiteral(OVIX_BIN_DIR));
        SetDataDirForTests(m_dir->path());
        m_window = std::make_unique<UpdMainWindow>();
    }

    void cleanup()
    {
        // The window is destroyed first, while its data directory still exists.
        m_window.reset();
        m_dir.reset();
    }

    void anEntryBringsItsTls()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        TestDatabase first(TestDatabase::Content::Empty);
        TestDatabase second(TestDatabase::Content::Empty);
        TlsSettings tls;
        tls.mode = TlsMode::VerifyCa;
        tls.caFile = TlsFile(QStringLiteral("ca.pem"));
        tls.verifyHost = true;
        const ConnectionParams p = account.params(tls, QStringLiteral("localhost"), first.name());
        // The entry text is database, host, port, user, password and a sixth field joined by
        // semicolons; the TLS settings are stored alongside it, not inside the text.
        StoreNewConnection(Ini(),
                           QStringList{p.database, p.host, QString::number(p.port), p.user, p.password,
                                       QStringLiteral("Uszoda")}
                               .join(QLatin1Char(';')),
                           tls);
        ScriptedMessageBoxes boxes;
        Click(w(), "bValaszt"); // one entry that answers: taken without the window
        // The caption reflects the VerifyCa mode that came with the stored entry.
        QCOMPARE(Child<QPushButton>(w(), "bTls")->text(), QStringLiteral("TLS: CA és név"));
        Type(w(), "eJelszo", account.password());
        Child<QAction>(w(), "aConnect")->trigger();
        // No message box may appear; if one does, the recorded texts are printed as the failure
        // message.
        QVERIFY2(boxes.recorded().isEmpty(), qPrintable(Texts(boxes).join(QLatin1Char('\n'))));
        QVERIFY(!SessionCipher(UpdConnection()).isEmpty());

        QuietObserver observer;
        // The USE goes through the runner on the window's own named connection; the test then
        // checks that the database changed and the cipher is still set.
        RunScript({QStringLiteral("USE %1;").arg(second.name())}, UpdConnectionName(), observer);
        QCOMPARE(SqlStr(QStringLiteral("SELECT DATABASE()"), QString(), UpdConnection()), second.name());
        QVERIFY(!SessionCipher(UpdConnection()).isEmpty());
    }

    void theButtonSetsTlsForATypedConnection()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        // Default TLS settings, so the typed connection starts without TLS.
        const ConnectionParams p = account.params({});
        Child<QComboBox>(w(), "eKiszolgalo")->setEditText(p.host);
        Child<QComboBox>(w(), "eFelhasznalo")->setEditText(p.user);
        Type(w(), "eJelszo", p.password);
        Type(w(), "ePort", QString::number(p.port));
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;

        // The first attempt has no TLS, so the account that requires SSL refuses it with exactly
        // one error box.
        Child<QAction>(w(), "aConnect")->trigger();
        QCOMPARE(Texts(boxes).size(), 1);
        QVERIFY2(Texts(boxes)[0].startsWith(QStringLiteral("Hiba: Access denied")),
                 qPrintable(Texts(boxes)[0]));

        // Queued before the click so the dialog opened by bTls is answered: the combo index is
        // taken from the Required enum value, then OK.
        dialogs.once(QStringLiteral("Tfrm_Tls"), [](QDialog* d) {
            Child<QComboBox>(d, "cbTlsMod")->setCurrentIndex(static_cast<int>(TlsMode::Required));
            Click(d, "bOK");
        });
        Click(w(), "bTls");
        QCOMPARE(Child<QPushButton>(w(), "bTls")->text(), QStringLiteral("TLS: kötelező"));
        Child<QAction>(w(), "aConnect")->trigger();
        // Still one box, so the second connect added no error.
        QCOMPARE(Texts(boxes).size(), 1);
        QVERIFY(!SessionCipher(UpdConnection()).isEmpty());
    }
};

QTEST_MAIN(TestMaintenanceTls)
#include "tst_maintenance_tls.moc"
