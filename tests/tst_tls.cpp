#include "common/runstate.h"
#include "common/settings.h"
#include "core/clusternodes.h"
#include "core/codec.h"
#include "core/connection.h"
#include "core/connectionlist.h"
#include "core/errors.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/scramble.h"
#include "core/sqlexec.h"
#include "startup/backupstore.h"
#include "startup/startupwindows.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "support/tlsaccount.h"
#include "support/tlsstripproxy.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

TlsSettings Verified(bool verifyHost = false, const QString& ca = TlsFile(QStringLiteral("ca.pem")))
{
    TlsSettings tls;
    tls.mode = TlsMode::VerifyCa;
    tls.caFile = ca;
    tls.verifyHost = verifyHost;
    return tls;
}

TlsSettings Required()
{
    TlsSettings tls;
    tls.mode = TlsMode::Required;
    return tls;
}

// The message of the refusal, or empty text when the connection opened.
QString Refusal(const ConnectionParams& params, const QString& name)
{
    try {
        OpenConnection(params, name);
        return QString();
    } catch (const SqlError& e) {
        return e.message();
    }
}

} // namespace

Q_DECLARE_METATYPE(TlsSettings)

// Desks over TLS against the private test server, which offers TLS with a
// throw-away CA and a certificate for "localhost" (scripts/db-start.sh).
class TestTls : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        QVERIFY2(QFile::exists(TlsFile(QStringLiteral("ca.pem"))), "the test server was started without TLS");
        m_dir = std::make_unique<QTemporaryDir>();
        SetDataDirForTests(m_dir->path());
        Beall() = TBeall();
    }

    void cleanup() { CloseConnection(QStringLiteral("tls")); }

    void connectsAsTheEntryAsks_data()
    {
        QTest::addColumn<int>("require");
        QTest::addColumn<QString>("host");
        QTest::addColumn<TlsSettings>("tls");
        QTest::addColumn<QString>("refusal");
        const int ssl = static_cast<int>(TlsAccount::Require::Ssl);
        const int x509 = static_cast<int>(TlsAccount::Require::X509);
        const QString ip = QStringLiteral("127.0.0.1");
        TlsSettings withClient = Verified();
        withClient.certFile = TlsFile(QStringLiteral("client.pem"));
        withClient.keyFile = TlsFile(QStringLiteral("client.key"));

        QTest::newRow("required") << ssl << ip << Required() << QString();
        QTest::newRow("CA, address not checked") << ssl << ip << Verified() << QString();
        QTest::newRow("CA and name") << ssl << QStringLiteral("localhost") << Verified(true) << QString();
        QTest::newRow("CA and name, by address")
            << ssl << ip << Verified(true) << QStringLiteral("nem erre a kiszolgálónévre szól: 127.0.0.1");
        QTest::newRow("another CA") << ssl << ip << Verified(false, TlsFile(QStringLiteral("other-ca.pem")))
                                    << QStringLiteral("nem a megadott hitelesítésszolgáltató (CA: ");
        QTest::newRow("CA file missing") << ssl << ip << Verified(false, TlsFile(QStringLiteral("nincs.pem")))
                                         << QStringLiteral("(CA) nem olvasható");
        QTest::newRow("TLS off, the account requires it")
            << ssl << ip << TlsSettings() << QStringLiteral("Access denied");
        QTest::newRow("X509 without a client certificate")
            << x509 << ip << Verified() << QStringLiteral("Access denied");
        QTest::newRow("X509 with the client certificate") << x509 << ip << withClient << QString();
    }

    void connectsAsTheEntryAsks()
    {
        QFETCH(int, require);
        QFETCH(QString, host);
        QFETCH(TlsSettings, tls);
        QFETCH(QString, refusal);
        TlsAccount account(static_cast<TlsAccount::Require>(require));
        const QString message = Refusal(account.params(tls, host), QStringLiteral("tls"));
        if (!refusal.isEmpty()) {
            QVERIFY2(message.contains(refusal), qPrintable(message));
            if (!refusal.startsWith(QLatin1String("Access")))
                QVERIFY2(message.endsWith(QStringLiteral("A program a jelszót nem küldte el.")),
                         qPrintable(message));
            return;
        }
        QVERIFY2(message.isEmpty(), qPrintable(message));
        const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("tls"));
        QVERIFY(!SessionCipher(db).isEmpty());
        QCOMPARE(SqlStr(QStringLiteral("SELECT @@collation_connection"), QString(), db),
                 QStringLiteral("latin2_hungarian_ci"));
        QCOMPARE(OpenedParams(db).host, host);
        QCOMPARE(OpenedParams(db).tls, tls);
    }

    // A server that offers no TLS (here the real one behind a man in the
    // middle who strips the offer) hears nothing from the desk but the
    // connection itself: no login, no user name.
    void aServerWithoutTlsHearsNothing()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        for (const TlsSettings& tls : {Required(), Verified()}) {
            TlsStripProxy proxy(static_cast<quint16>(TestServer::params().port), true);
            ConnectionParams params = account.params(tls);
            params.port = proxy.startAndListen();
            const QString message = Refusal(params, QStringLiteral("tls"));
            QVERIFY2(message.contains(QStringLiteral("nem kínál titkosított (TLS) kapcsolatot")),
                     qPrintable(message));
            QCOMPARE(proxy.connections(), 1L);
            QCOMPARE(proxy.strippedClientBytes(), 0L);
        }
    }

    // The server's general log names every login it judged; a certificate the
    // desk refuses leaves none, not even when the SQL helpers open the refused
    // connection once more (as the list editor's version read does), while a
    // wrong password with the right CA leaves one.
    void aRefusedCertificateNeverReachesTheLogin()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        const QSqlDatabase admin = TlsAdmin();
        const QString output = SqlStr(QStringLiteral("SELECT @@global.log_output"), QString(), admin);
        const int logging = SqlInt(QStringLiteral("SELECT @@global.general_log"), 0, admin);
        ExecSql(QStringLiteral("SET GLOBAL log_output = 'TABLE', GLOBAL general_log = 1"), admin);
        QStringList refusals;
        for (const TlsSettings& tls :
             {Verified(false, TlsFile(QStringLiteral("other-ca.pem"))), Verified(true)}) {
            refusals << Refusal(account.params(tls), QStringLiteral("tls"));
            QVERIFY_THROWS_EXCEPTION(SqlError, SqlStr(QStringLiteral("SELECT 1"), QString(),
                                                      QSqlDatabase::database(QStringLiteral("tls"), false)));
        }
        ConnectionParams wrongPassword = account.params(Verified());
        wrongPassword.password = QStringLiteral("rossz");
        const QString control = Refusal(wrongPassword, QStringLiteral("tls"));
        ExecSql(
            QStringLiteral("SET GLOBAL general_log = %1, GLOBAL log_output = '%2'").arg(logging).arg(output),
            admin);

        for (const QString& r : refusals)
            QVERIFY2(r.contains(QStringLiteral("tanúsítványa nem fogadható el")), qPrintable(r));
        QVERIFY2(control.contains(QStringLiteral("Access denied")), qPrintable(control));
        // A judged login leaves the lines of one connection, one the verdict.
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(COUNT(DISTINCT thread_id), ' ', "
                                       "SUM(argument LIKE 'Access denied%')) "
                                       "FROM mysql.general_log WHERE user_host LIKE '[%1]%'")
                            .arg(account.name()),
                        QString(), admin),
                 QStringLiteral("1 1"));
    }

    // The client library's own reconnect and the copies of the connection
    // that the dumps open keep to the certificate the desk checked: with the
    // offer stripped they send nothing, and work again once it is back.
    void reconnectsAndCopiesStayPinned()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        TestDatabase tdb;
        TlsStripProxy proxy(static_cast<quint16>(TestServer::params().port), false);
        ConnectionParams params = account.params(Verified(), QStringLiteral("127.0.0.1"), tdb.name());
        params.port = proxy.startAndListen();
        QSqlDatabase db = OpenConnection(params, QStringLiteral("tls"));

        proxy.setStrip(true);
        ExecSql(
            QStringLiteral("KILL CONNECTION %1").arg(SqlInt(QStringLiteral("SELECT CONNECTION_ID()"), 0, db)),
            TlsAdmin());
        const long opened = proxy.connections();
        for (int attempt = 0; attempt < 2; ++attempt)
            QVERIFY_THROWS_EXCEPTION(SqlError, SessionCipher(db));
        TBeall beall;
        beall.AutoSave = true;
        beall.SavePath = m_dir->path();
        QVERIFY(!TakeExitDump(beall, db));
        QVERIFY(proxy.connections() >= opened + 2);
        QCOMPARE(proxy.strippedClientBytes(), 0L);

        proxy.setStrip(false);
        QVERIFY(!SessionCipher(db).isEmpty());
        QVERIFY(TakeExitDump(beall, db));
    }

    // An entry naming several nodes opens each with its TLS settings: when
    // the desk's node goes, the desk moves to the next node, encrypted and
    // checked there too (the account refuses a connection without TLS).
    void theNextNodeIsReachedWithTls()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        TestDatabase tdb;
        auto firstNode =
            std::make_unique<TlsStripProxy>(static_cast<quint16>(TestServer::params().port), false);
        const quint16 port = firstNode->startAndListen();
        ConnectionParams params = account.params(Verified(), QStringLiteral("127.0.0.1"), tdb.name());
        params.host = QStringLiteral("127.0.0.1:%1,127.0.0.1:%2").arg(port).arg(params.port);
        QSqlDatabase db = OpenConnection(params, QStringLiteral("tls"));
        QCOMPARE(CurrentNode(db), QStringLiteral("127.0.0.1:%1").arg(port));

        firstNode.reset();
        QVERIFY(!SessionCipher(db).isEmpty());
        QCOMPARE(CurrentNode(db), QStringLiteral("127.0.0.1:%1").arg(params.port));
    }

    void theListKeepsTlsBesideItsEntries()
    {
        const IniFile ini = Ini();
        TlsSettings client = Required();
        client.certFile = QStringLiteral("/etc/ovix/desk.pem");
        client.keyFile = QStringLiteral("/etc/ovix/desk.key");
        WriteConnectionList(ini,
                            {QStringLiteral("adb;a-host;3306;au;pa;Alfa;"),
                             QStringLiteral("bdb;b-host;3306;bu;pb;Béta;"),
                             QStringLiteral("cdb;c-host;3307;cu;pc;Gamma;")},
                            {Verified(true, QStringLiteral("/etc/ovix/ca.pem")), TlsSettings(), client});
        // An older program finds its entries as they always were.
        QCOMPARE(ReadConStr(ini, 1), QStringLiteral("adb;a-host;3306;au;pa;Alfa;"));
        QVERIFY(ini.hasKey(QStringLiteral("Adatbazis"), QStringLiteral("ConStr1TLS")));
        QVERIFY(!ini.hasKey(QStringLiteral("Adatbazis"), QStringLiteral("ConStr2TLS")));
        const QList<ConnectionEntry> read = ReadConnectionList(ini);
        QCOMPARE(read[0].tls, Verified(true, QStringLiteral("/etc/ovix/ca.pem")));
        QCOMPARE(read[1].tls, TlsSettings());
        QCOMPARE(read[2].tls, client);

        // An older program's list editor renumbers the entries and changes
        // one's host; the settings follow their entries, and the changed
        // entry is no longer the one they were made for.
        const auto scrambled = [](const QString& conStr) { return ScrambleText(ToCp1250(conStr)); };
        ini.replaceKeys(
            QStringLiteral("Adatbazis"),
            {QStringLiteral("ConStr1"), QStringLiteral("ConStr2"), QStringLiteral("ConStr3")},
            {{QStringLiteral("ConStr1"), scrambled(QStringLiteral("cdb;c-host;3307;cu;pc;Gamma;"))},
             {QStringLiteral("ConStr2"), scrambled(QStringLiteral("bdb;b-host;3306;bu;pb;Béta;"))},
             {QStringLiteral("ConStr3"), scrambled(QStringLiteral("adb;új-host;3306;au;pa;Alfa;"))}});
        const StartupChoices choices = ReadStartupChoices(ini);
        QCOMPARE(choices.tls, (QList<TlsSettings>{client, TlsSettings(), TlsSettings()}));

        QCOMPARE(StoreNewConnection(ini, QStringLiteral("ddb;d-host;3306;du;pd;Delta"), Required()), 4);
        QCOMPARE(ReadStartupChoices(ini).tls.last(), Required());

        // An older program removes that entry and leaves its TLS key behind;
        // the same account stored again without TLS stays without it.
        ini.removeKeys(QStringLiteral("Adatbazis"), {QStringLiteral("ConStr4")});
        QCOMPARE(StoreNewConnection(ini, QStringLiteral("ddb;d-host;3306;du;pd;Delta"), {}), 4);
        QCOMPARE(ReadStartupChoices(ini).tls.last(), TlsSettings());
    }

    // The first-run dialog tests the typed entry with its TLS settings and
    // stores them with it.
    void theFirstRunDialogKeepsTls()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        const ConnectionParams p = account.params(Required());
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        dialogs.on(QStringLiteral("Tfrm_Init"), [&](QDialog* d) {
            Type(d, "eKiszolgalo", p.host);
            Type(d, "eFelhasznalo", p.user);
            Type(d, "eJelszo", p.password);
            Type(d, "eMegjelenitettNev", QStringLiteral("Uszoda"));
            Type(d, "ePort", QString::number(p.port));
            Click(d, "bTeszt");
            QVERIFY(!Child<QPushButton>(d, "bRendben")->isEnabled());
            Child<QComboBox>(d, "cbTlsMod")->setCurrentIndex(static_cast<int>(TlsMode::Required));
            Click(d, "bTeszt");
            Snapshot(d, QStringLiteral("tls_firstrun"));
            Click(d, "bRendben");
        });
        QVERIFY(NewConnectionDialog());
        QCOMPARE(Texts(boxes).size(), 1); // the test without TLS: the account requires it
        QCOMPARE(Beall().ConTls, Required());
        QCOMPARE(ReadStartupChoices(Ini()).tls, QList<TlsSettings>{Required()});
    }

    void theDeskStartsOnAnEntryWithTls()
    {
        TlsAccount account(TlsAccount::Require::X509);
        TestDatabase tdb;
        TlsSettings tls = Verified(true);
        tls.certFile = TlsFile(QStringLiteral("client.pem"));
        tls.keyFile = TlsFile(QStringLiteral("client.key"));
        StoreEntry(account.params(tls, QStringLiteral("localhost"), tdb.name()), QStringLiteral("Uszoda"));
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        TBeall& beall = Beall();
        MainGeometry geometry;
        // A single entry that answers is chosen without a window.
        QCOMPARE(LoadSettings(Ini(), beall, geometry, ChooseDatabase), LoadSettingsResult::Ready);
        QVERIFY2(boxes.recorded().isEmpty(), qPrintable(Texts(boxes).join(QLatin1Char('\n'))));
        QVERIFY(dialogs.shown().isEmpty());
        OpenMainConnection(beall);
        QVERIFY(!SessionCipher(MainConnection()).isEmpty());
        QCOMPARE(ReadDatabaseVersion(), QStringLiteral("23.0.0.67"));
        CloseConnection(MainConnectionName());
    }

    // The dump program gets the CA, the client certificate and the host
    // check through its option file: the X509 account lets it in only so.
    // The list's table dump connects with the same settings.
    void theDumpsUseTls()
    {
        const QString program = DumpProgramPath(QString());
        QVERIFY(!program.isEmpty());
        TlsAccount account(TlsAccount::Require::X509);
        TestDatabase tdb;
        TlsSettings tls = Verified(true);
        tls.certFile = TlsFile(QStringLiteral("client.pem"));
        tls.keyFile = TlsFile(QStringLiteral("client.key"));
        const QString file = QDir(m_dir->path()).filePath(QStringLiteral("teljes.sql"));
        RunFullDump(program, account.params(tls, QStringLiteral("localhost"), tdb.name()), file, {});
        QFile dump(file);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QVERIFY(dump.readAll().contains("CREATE TABLE `ugyfel`"));

        const QString refused = QDir(m_dir->path()).filePath(QStringLiteral("masik.sql"));
        tls.caFile = TlsFile(QStringLiteral("other-ca.pem"));
        QVERIFY_THROWS_EXCEPTION(
            SqlError,
            RunFullDump(program, account.params(tls, QStringLiteral("localhost"), tdb.name()), refused, {}));
        QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("masik*")}).isEmpty());

        tls.caFile = TlsFile(QStringLiteral("ca.pem"));
        const QString tables = QDir(m_dir->path()).filePath(QStringLiteral("tablak.sql"));
        WriteTableDump(account.params(tls, QStringLiteral("localhost"), tdb.name()), tables, {});
        QFile tableDump(tables);
        QVERIFY(tableDump.open(QIODevice::ReadOnly));
        QVERIFY(tableDump.readAll().contains("TRUNCATE "));
    }

    // The list editor's entry editor sets TLS, refuses a verification
    // without a CA file, and the list keeps what was set; the test of the
    // row connects with it.
    void theEntryEditorSetsTls()
    {
        TlsAccount account(TlsAccount::Require::Ssl);
        TestDatabase tdb;
        const ConnectionParams p = account.params({}, QStringLiteral("localhost"), tdb.name());
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        int editor = 0;
        dialogs.on(QStringLiteral("Tfrm_Adatbazis_Szerkeszt"), [&](QDialog* d) {
            if (editor++ > 0) {
                QCOMPARE(Child<QComboBox>(d, "cbTlsMod")->currentIndex(), 2);
                QCOMPARE(Child<QLineEdit>(d, "eTlsCa")->text(), TlsFile(QStringLiteral("ca.pem")));
                QVERIFY(Child<QCheckBox>(d, "chkTlsNev")->isChecked());
                return;
            }
            QVERIFY(!Child<QLineEdit>(d, "eTlsCa")->isEnabled());
            Type(d, "eAdatbazisnev", QStringLiteral("Uszoda"));
            Type(d, "eAdatbazis", p.database);
            Type(d, "eKiszolgalo", p.host);
            Type(d, "ePort", QString::number(p.port));
            Type(d, "eFelhasznalo", p.user);
            Type(d, "eJelszo", p.password);
            Child<QComboBox>(d, "cbTlsMod")->setCurrentIndex(2);
            QVERIFY(Child<QLineEdit>(d, "eTlsCa")->isEnabled());
            Click(d, "bOK");
            QCOMPARE(d->result(), int(QDialog::Rejected));
            Type(d, "eTlsCa", TlsFile(QStringLiteral("ca.pem")));
            Child<QCheckBox>(d, "chkTlsNev")->setChecked(true);
            Snapshot(d, QStringLiteral("tls_entryeditor"));
            Click(d, "bOK");
        });
        dialogs.on(QStringLiteral("Tfrm_Adatbazis"), [](QDialog* d) {
            Child<QAction>(d, "aUj")->trigger();
            Child<QAction>(d, "aTeszt")->trigger();
            Child<QAction>(d, "aSzerkeszt")->trigger();
            d->reject();
        });
        EditConnectionList();
        const QStringList texts = Texts(boxes);
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].startsWith(QStringLiteral("A kiszolgáló tanúsítványának ellenőrzéséhez")),
                 qPrintable(texts[0]));
        QCOMPARE(texts[1], QStringLiteral("Kapcsolat vizsgálata sikeres"));
        QCOMPARE(ReadConnectionList(Ini()).value(0).tls, Verified(true));
    }
};

QTEST_MAIN(TestTls)
#include "tst_tls.moc"
