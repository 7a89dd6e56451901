/*
 * Tests the login dialog, the password change started from it, the user list and the user editor
 * against a test database. `init` gives every test a fresh data folder, default settings and four
 * users. Two of those users' codes, "anna" and "Anna", differ only in letter case. `DialogScript`
 * runs a handler when a named dialog opens, and the handler types, clicks and closes. Scripted
 * message boxes and prompts record what was shown and give queued answers. The results are then
 * checked through `Beall()` and direct SQL reads.
 */
#include "admin/adminwindows.h"
#include "admin/usereditor.h"
#include "admin/userstore.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "masterdata/tickettypeeditor.h"
#include "reports/reportswindows.h"
#include "startup/startupwindows.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/askdialog.h"
#include "ui/connectionentryeditor.h"
#include "ui/execdialog.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Reads one column of a user row as text. A NULL column comes back as the text 'NULL', and a
// missing row comes back as "nincs", so tests can tell a NULL from a deleted user.
QString Column(const QString& column, const QString& user)
{
    return SqlStr(QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM felhasznalo WHERE felhasznalo = '%2';")
                      .arg(column, user),
                  QStringLiteral("nincs"));
}

const QString kInvalid = QStringLiteral("Érvénytelen felhasználó, vagy jelszó");

} // namespace

// Login with its password change, the user list and the user editor, on a
// venue database of their own.
class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        // Comes before any setup, so no folder or connection is made for a test that cannot run.
        OVIX_REQUIRE_DB();
        m_dir = std::make_unique<QTemporaryDir>();
        SetDataDirForTests(m_dir->path());
        // Resets the logged-in user and rights, so one test's login cannot leak into the next.
        Beall() = TBeall();
        m_db = std::make_unique<TestDatabase>();
        m_db->connectMain();
        // "anna" is an administrator whose lehetuj is NULL. "Anna" differs from it only in case.
        // "Béla" has accents in both code and password. "nulla" is an administrator with a NULL
        // password, so it can never log in.
        ExecSql(QStringLiteral(
            "INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, jelszo, rendszergazda, torzsszerkeszt, "
            "csakelad, nyomtathat, excelbe, kasszanez, lehetuj, lehetmodosit) VALUES "
            "('anna', 'Kiss Anna', 'titok', 'I', 'N', 'N', 'I', 'N', 'I', NULL, 'I'), "
            "('Anna', 'Nagy Anna', 'masik', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'), "
            "('Béla', 'Nagy Béla', 'Ő-jelszó', 'N', 'I', 'I', 'N', 'I', 'N', 'I', 'N'), "
            "('nulla', 'Nincs jelszava', NULL, 'I', 'I', 'N', 'I', 'I', 'I', 'I', 'I');"));
    }

    // Only the database is dropped here; `m_dir` is replaced by the next `init`.
    void cleanup() { m_db.reset(); }

    void loginMatchesCodeAndPasswordExactly_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as written") << QStringLiteral("anna") << QStringLiteral("titok") << true;
        QTest::newRow("accented code and password")
            << QStringLiteral("Béla") << QStringLiteral("Ő-jelszó") << true;
        // Codes match case-sensitively: "Anna" with anna's password is refused.
        QTest::newRow("code in other letter case")
            << QStringLiteral("Anna") << QStringLiteral("titok") << false;
        QTest::newRow("the other user of that letter case")
            << QStringLiteral("Anna") << QStringLiteral("masik") << true;
        QTest::newRow("her password under the other code")
            << QStringLiteral("anna") << QStringLiteral("masik") << false;
        QTest::newRow("password in other letter case")
            << QStringLiteral("anna") << QStringLiteral("Titok") << false;
        QTest::newRow("code with a trailing blank")
            << QStringLiteral("anna ") << QStringLiteral("titok") << false;
        QTest::newRow("part of the code") << QStringLiteral("ann") << QStringLiteral("titok") << false;
        QTest::newRow("unknown code") << QStringLiteral("senki") << QStringLiteral("titok") << false;
        // An empty typed password does not match a NULL stored one.
        QTest::newRow("NULL password, empty typed") << QStringLiteral("nulla") << QString() << false;
    }

    void loginMatchesCodeAndPasswordExactly()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        DialogScript dialogs;
        ScriptedMessageBoxes boxes;
        dialogs.on(QStringLiteral("Tfrm_Login"), [&](QDialog* d) {
            Snapshot(d, QStringLiteral("login"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Belépés azonosítás"));
            QCOMPARE(Child<QLineEdit>(d, "Edit2")->echoMode(), QLineEdit::Password);
            Type(d, "Edit1", user);
            Type(d, "Edit2", password);
            Child<QPushButton>(d, "bOK")->click();
            // A refused login keeps the dialog open for another attempt, so the script cancels it
            // to let `RunLogin` return.
            if (d->result() != QDialog::Accepted) // the dialog stays for another attempt
                Child<QPushButton>(d, "bMegsem")->click();
        });
        QCOMPARE(RunLogin(), accepted);
        // The code typed last is kept in the settings whether or not the login succeeded.
        QCOMPARE(Beall().Felhasznalo, user);
        // A refused login shows exactly one error box with the invalid login text; an accepted one
        // shows none.
        QCOMPARE(Texts(boxes), accepted ? QStringList() : QStringList{kInvalid});
        if (!accepted)
            QCOMPARE(boxes.recorded()[0].kind, MessageBoxKind::Error);
    }

    void loginFillsTheRights()
    {
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Login"), [](QDialog* d) {
            Type(d, "Edit1", QStringLiteral("anna"));
            Type(d, "Edit2", QStringLiteral("wrong"));
            Child<QPushButton>(d, "bOK")->click();
            Type(d, "Edit2", QStringLiteral("titok"));
            // Return in the code field only moves focus on and must not accept the dialog.
            QTest::keyClick(Child<QLineEdit>(d, "Edit1"), Qt::Key_Return); // moves on, does not log in
            QCOMPARE(d->result(), int(QDialog::Rejected));
            Child<QPushButton>(d, "bOK")->click();
        });
        ScriptedMessageBoxes boxes;
        QVERIFY(RunLogin());
        QCOMPARE(Texts(boxes), QStringList{kInvalid}); // the wrong password's
        const TBeall& b = Beall();
        QCOMPARE(b.Felhasznalo, QStringLiteral("anna"));
        const QList<bool> rights{b.Rendszergazda, b.Torzsszerkeszt, b.Csakelad, b.Nyomtathat,
                                 b.Excelbe,       b.Kasszanez,      b.Lehetuj,  b.Lehetmodosit};
        // lehetuj is NULL in the row: no right.
        QCOMPARE(rights, (QList<bool>{true, false, false, true, false, true, false, true}));
    }

    void newPassword_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("answers"); // "<cancel>" cancels the prompt
        QTest::addColumn<int>("prompts");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored");
        const QString cancel = QStringLiteral("<cancel>");
        // The current password is checked before any prompt, so a wrong one shows only the invalid
        // login text.
        QTest::newRow("wrong current password asks nothing")
            << QStringLiteral("rossz") << QStringList{} << 0 << QStringList{kInvalid}
            << QStringLiteral("titok");
        // Two different answers show the mismatch message and leave the stored password as it was.
        QTest::newRow("two different texts change nothing")
            << QStringLiteral("titok") << QStringList{QStringLiteral("uj1"), QStringLiteral("uj2")} << 2
            << QStringList{QStringLiteral("A megadott jelszavak nem egyezőek")} << QStringLiteral("titok");
        QTest::newRow("first prompt cancelled") << QStringLiteral("titok") << QStringList{cancel} << 1
                                                << QStringList{} << QStringLiteral("titok");
        QTest::newRow("confirmation cancelled")
            << QStringLiteral("titok") << QStringList{QStringLiteral("uj1"), cancel} << 2 << QStringList{}
            << QStringLiteral("titok");
        QTest::newRow("matching texts are stored")
            << QStringLiteral("titok") << QStringList{QStringLiteral("Új-ő"), QStringLiteral("Új-ő")} << 2
            << QStringList{QStringLiteral("Jelszó változtatás kész.")} << QStringLiteral("Új-ő");
    }

    void newPassword()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, answers);
        QFETCH(int, prompts);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        ScriptedAskText asks;
        for (const QString& a : answers)
            asks.pushAnswer(a == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(a));
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        bool stayedOpen = false;
        dialogs.on(QStringLiteral("Tfrm_Login"), [&](QDialog* d) {
            Type(d, "Edit1", QStringLiteral("anna"));
            Type(d, "Edit2", current);
            // The password change button works from inside the login dialog and leaves it open.
            Child<QPushButton>(d, "bUjJelszo")->click();
            stayedOpen = d->result() != QDialog::Accepted;
            // The new password works at once.
            Type(d, "Edit2", stored);
            Child<QPushButton>(d, "bOK")->click();
        });
        QVERIFY(RunLogin());
        QVERIFY(stayedOpen);
        QCOMPARE(asks.recorded().size(), prompts);
        if (prompts > 0) {
            QCOMPARE(asks.recorded()[0].caption, QStringLiteral("Jelszó megadása"));
            QCOMPARE(asks.recorded()[0].prompt, QStringLiteral("Add meg az új jelszót"));
            // The first prompt has no edit mask.
            QVERIFY(asks.recorded()[0].editMask.isEmpty());
        }
        if (prompts > 1) {
            QCOMPARE(asks.recorded()[1].caption, QStringLiteral("Megerősítés"));
            QCOMPARE(asks.recorded()[1].prompt, QStringLiteral("Add újra az új jelszót"));
        }
        QCOMPARE(Texts(boxes), messages);
        QCOMPARE(Column(QStringLiteral("jelszo"), QStringLiteral("anna")), stored);
    }

    void editorChecksBeforeStoring_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("refusal");
        // An empty password or code is refused before anything reaches the database.
        QTest::newRow("empty password")
            << QStringLiteral("kata") << QString() << QString() << QStringLiteral("Hiányos adat megadás");
        QTest::newRow("empty code") << QString() << QStringLiteral("pw") << QStringLiteral("pw")
                                    << QStringLiteral("Hiányos adat megadás");
        QTest::newRow("confirmation differs")
            << QStringLiteral("kata") << QStringLiteral("pw") << QStringLiteral("pW")
            << QStringLiteral("Hibás jelszó megadás");
        // A taken code is only found when the insert fails, and the database's own "Duplicate
        // entry" text reaches the message.
        QTest::newRow("code already taken") << QStringLiteral("anna") << QStringLiteral("pw")
                                            << QStringLiteral("pw") << QStringLiteral("Duplicate entry");
        // A password with a euro sign is refused, and the message names the password field.
        QTest::newRow("text outside the character set") << QStringLiteral("kata") << QStringLiteral("€uro")
                                                        << QStringLiteral("€uro") << QStringLiteral("Jelszó");
        QTest::newRow("stored") << QStringLiteral("kata") << QStringLiteral("pw") << QStringLiteral("pw")
                                << QString();
    }

    void editorChecksBeforeStoring()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, refusal);
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        bool stayedOpen = false;
        dialogs.on(QStringLiteral("Tfrm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
            Snapshot(d, QStringLiteral("usereditor"));
            Type(d, "eFelhasznalo", code);
            Type(d, "eFelhasznaloNev", QStringLiteral("Kovács Kata"));
            Type(d, "eJelszo", password);
            Type(d, "eJelszo2", confirmation);
            Child<QPushButton>(d, "bOK")->click();
            // A refused save keeps the editor open, so the script cancels it afterwards.
            stayedOpen = d->result() != QDialog::Accepted;
            if (stayedOpen)
                Child<QPushButton>(d, "bMegsem")->click();
        });
        // `EditUser` returns a value only when a user was stored.
        QCOMPARE(EditUser(nullptr, std::nullopt).has_value(), refusal.isEmpty());
        QCOMPARE(stayedOpen, !refusal.isEmpty());
        if (refusal.isEmpty()) {
            QVERIFY(boxes.recorded().isEmpty());
            QCOMPARE(Column(QStringLiteral("jelszo"), QStringLiteral("kata")), password);
        } else {
            QCOMPARE(boxes.recorded().size(), 1);
            QVERIFY2(boxes.recorded()[0].text.contains(refusal), qPrintable(boxes.recorded()[0].text));
            // "nincs" means no "kata" row was written.
            QCOMPARE(Column(QStringLiteral("jelszo"), QStringLiteral("kata")), QStringLiteral("nincs"));
        }
    }

    void userListCreatesEditsAndDeletes()
    {
        ScriptedMessageBoxes boxes;
        // Queued answer to the delete question: yes.
        boxes.pushAnswer(true); // delete
        DialogScript dialogs;
        QStringList titles;
        QString position;
        dialogs.on(QStringLiteral("Tfrm_Felhasznalo"), [&](QDialog* d) {
            Snapshot(d, QStringLiteral("userlist"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Felhasználók adatai"));
            auto* grid = Child<QTableView>(d, "DBGrid1");
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
            // Captured before the new user is added, so it reads 4 rows with row 1 current.
            position = Child<QLabel>(d, "StatusPanel0")->text();
            Child<QAction>(d, "aUj")->trigger();
            // Béla (sell-only in the database) is edited: the editor keeps that.
            grid->setCurrentIndex(grid->model()->index(2, 0)); // after anna and Anna
            Child<QAction>(d, "aSzerkeszt")->trigger();
            // After kata is inserted, nulla has moved down to index 4.
            grid->setCurrentIndex(grid->model()->index(4, 0)); // nulla
            Child<QAction>(d, "aTorol")->trigger();
            d->reject();
        });
        int editor = 0;
        dialogs.on(QStringLiteral("Tfrm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
            if (editor++ == 0) {
                // New user: six rights off, lehetuj and lehetmodosit as the column defaults.
                QVERIFY(!Child<QCheckBox>(d, "cbRendszergazda")->isChecked());
                QVERIFY(!Child<QCheckBox>(d, "cbNyomtathat")->isChecked());
                // These two boxes start checked for a new user, taken from the column defaults.
                QVERIFY(Child<QCheckBox>(d, "cbLehetuj")->isChecked());
                QVERIFY(Child<QCheckBox>(d, "cbLehetmodosit")->isChecked());
                QVERIFY(Child<QLineEdit>(d, "eJelszo")->text().isEmpty());
                Type(d, "eFelhasznalo", QStringLiteral("kata"));
                Type(d, "eJelszo", QStringLiteral("k1"));
                Type(d, "eJelszo2", QStringLiteral("k1"));
                Child<QCheckBox>(d, "cbExcelbe")->setChecked(true);
            } else {
                QCOMPARE(Child<QLineEdit>(d, "eFelhasznalo")->text(), QStringLiteral("Béla"));
                // The confirmation field of an existing user is filled with the stored password,
                // so saving needs no retyping.
                QCOMPARE(Child<QLineEdit>(d, "eJelszo2")->text(), QStringLiteral("Ő-jelszó"));
                Type(d, "eFelhasznaloNev", QStringLiteral("Nagy Béla Ödön"));
                Child<QCheckBox>(d, "cbRendszergazda")->setChecked(true);
            }
            Child<QPushButton>(d, "bOK")->click();
        });
        ShowUsers();
        QCOMPARE(titles, (QStringList{QStringLiteral("Kód"), QStringLiteral("Felhasználó neve"),
                                      QStringLiteral("Rendszergazda?"), QStringLiteral("Törzs szerkeszt?"),
                                      QStringLiteral("Csak elad?")}));
        QCOMPARE(position, QStringLiteral("4: 1"));
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("Valóban töröljem a sort?")});
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT CONCAT_WS(',', rendszergazda, torzsszerkeszt, csakelad, nyomtathat, "
                            "excelbe, kasszanez, lehetuj, lehetmodosit) FROM felhasznalo "
                            "WHERE felhasznalo = 'kata';"),
                        QString()),
                 QStringLiteral("N,N,N,N,I,N,I,I"));
        QCOMPARE(Column(QStringLiteral("felhasznalo_nev"), QStringLiteral("Béla")),
                 QStringLiteral("Nagy Béla Ödön"));
        QCOMPARE(Column(QStringLiteral("rendszergazda"), QStringLiteral("Béla")), QStringLiteral("I"));
        // Béla's sell-only right stays I, because the editor saves what it loaded.
        QCOMPARE(Column(QStringLiteral("csakelad"), QStringLiteral("Béla")), QStringLiteral("I"));
        // "nincs" shows the nulla row was deleted.
        QCOMPARE(Column(QStringLiteral("felhasznalo"), QStringLiteral("nulla")), QStringLiteral("nincs"));
    }
    // The last user who can log in and manage users stays: deleting it or
    // taking its right is refused (in the list before the question); with a
    // second administrator both are allowed again.
    void theLastAdministratorStays()
    {
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Felhasznalo"), [&](QDialog* d) {
            auto* grid = Child<QTableView>(d, "DBGrid1");
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                if (grid->model()->index(row, 0).data().toString() == QLatin1String("anna"))
                    grid->setCurrentIndex(grid->model()->index(row, 0));
            }
            Child<QAction>(d, "aTorol")->trigger();
            d->reject();
        });
        ShowUsers();
        // Only the refusal text is shown; the delete question never appears.
        QCOMPARE(Texts(boxes), QStringList{LastAdministratorDeleteText()});

        // "nulla" is also an administrator but cannot log in, so "anna" counts as the last one.
        UserRecord anna = ReadUser(QStringLiteral("anna"));
        anna.set(Right::Rendszergazda, false);
        const auto refusal = [](const std::function<void()>& change) {
            try {
                change();
            } catch (const OvixError& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(refusal([&] { SaveUser(anna); }), LastAdministratorRightText());
        QCOMPARE(refusal([] { DeleteUser(QStringLiteral("anna")); }), LastAdministratorDeleteText());
        QCOMPARE(Column(QStringLiteral("rendszergazda"), QStringLiteral("anna")), QStringLiteral("I"));

        ExecSql(QStringLiteral("UPDATE felhasznalo SET rendszergazda = 'I' WHERE felhasznalo = 'Anna';"));
        // Once "Anna" is an administrator as well, "anna" may lose the right.
        QCOMPARE(refusal([&] { SaveUser(anna); }), QString());
        // That save leaves "Anna" as the only administrator, so deleting "Anna" is now refused.
        QCOMPARE(refusal([] { DeleteUser(QStringLiteral("Anna")); }), LastAdministratorDeleteText());
        // nulla's 'I' is not counted, so the count is one.
        QCOMPARE(AdministratorCount(), 1);
    }

    // Enter on the focused "OK" (or "Rendben") button presses it in every
    // dialog, whatever other button was the default before.
    void enterOnTheFocusedOkButtonPressesIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("ok");
        QTest::newRow("login") << QStringLiteral("Tfrm_Login") << QStringLiteral("bOK");
        QTest::newRow("user editor") << QStringLiteral("Tfrm_FelhasznaloSzerkeszt") << QStringLiteral("bOK");
        QTest::newRow("first-run dialog after a test")
            << QStringLiteral("Tfrm_Init") << QStringLiteral("bRendben");
        QTest::newRow("connection entry editor")
            << QStringLiteral("Tfrm_Adatbazis_Szerkeszt") << QStringLiteral("bOK");
        QTest::newRow("editor frame")
            << QStringLiteral("Tfrm_TorzsJegy_Szerkeszt") << QStringLiteral("OKButton");
        QTest::newRow("period dialog") << QStringLiteral("Tfrm_Idoszak") << QStringLiteral("OKButton");
    }

    void enterOnTheFocusedOkButtonPressesIt()
    {
        QFETCH(QString, window);
        QFETCH(QString, ok);
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        bool pressed = false;
        dialogs.on(window, [&](QDialog* d) {
            // The dialog must be shown and active for a key press to reach the focused button.
            QVERIFY(ShowActive(d));
            if (window == QLatin1String("Tfrm_Login")) {
                Type(d, "Edit1", QStringLiteral("anna"));
                Type(d, "Edit2", QStringLiteral("titok"));
            } else if (window == QLatin1String("Tfrm_FelhasznaloSzerkeszt")) {
                Type(d, "eFelhasznalo", QStringLiteral("kata"));
                Type(d, "eJelszo", QStringLiteral("pw"));
                Type(d, "eJelszo2", QStringLiteral("pw"));
            } else if (window == QLatin1String("Tfrm_Init")) {
                // The first-run dialog needs the test server's real connection data, so its test
                // can pass.
                const ConnectionParams p = TestServer::params();
                Type(d, "eKiszolgalo", p.host);
                Type(d, "eFelhasznalo", p.user);
                Type(d, "eJelszo", p.password);
                Type(d, "eAdatbazis", p.database);
                Type(d, "ePort", QString::number(p.port));
                Click(d, "bTeszt"); // a passed test enables "Rendben" and focuses it
            } else if (window == QLatin1String("Tfrm_TorzsJegy_Szerkeszt")) {
                Type(d, "jegy_nev", QStringLiteral("Szauna"));
            }
            auto* button = Child<QPushButton>(d, ok.toLatin1().constData());
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            // Only an accepted dialog counts as the button having been pressed.
            pressed = d->result() == QDialog::Accepted;
        });
        if (window == QLatin1String("Tfrm_Login")) {
            RunLogin();
        } else if (window == QLatin1String("Tfrm_FelhasznaloSzerkeszt")) {
            EditUser(nullptr, std::nullopt);
        } else if (window == QLatin1String("Tfrm_Init")) {
            NewConnectionDialog();
        } else if (window == QLatin1String("Tfrm_Adatbazis_Szerkeszt")) {
            ConnectionRow row;
            EditConnectionRow(row);
        } else if (window == QLatin1String("Tfrm_TorzsJegy_Szerkeszt")) {
            EditTicketType(nullptr, -1);
        } else {
            // `AskPeriod` takes its dates by reference, so both must be variables.
            QDate first = QDate(2024, 1, 1), last = first;
            AskPeriod(nullptr, first, last);
        }
        // No dialog may show any message box on the way to being accepted.
        QCOMPARE(Texts(boxes), QStringList());
        QVERIFY(pressed);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
