// The settings window "Beállítások" opened from the real main window: the
// desk's own values in the run record, the venue's in the beallit row.
#include "admin/settingsstore.h"
#include "common/runstate.h"
#include "core/sqlexec.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// The cash-sale guest 1 of every new database, and a second guest.
void InsertGuests(QSqlDatabase db)
{
    // Adds guest 5 with card 10000005. ChangeEverything picks this guest, and the OK test expects
    // its card on the sale page.
    ExecSql(QStringLiteral(
                "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (5, '10000005', 'Pult Vendég');"),
            db);
}

// The local values a run starts with.
void PresetLocalValues()
{
    // Beall() is the run record shared by the whole run. The values are set before the window
    // opens, so each test knows what it should show or keep.
    TBeall& beall = Beall();
    beall.FullScreen = false;
    beall.Preview = true;
    beall.PrinterName = QStringLiteral("Régi nyomtató");
    beall.AutoSave = true;
    beall.SavePath = QStringLiteral("/tmp/mentes");
    beall.Pictures = QStringLiteral("/tmp/kepek");
    beall.FormatDb = QStringLiteral("### ### ##0");
    beall.FormatFt = QStringLiteral("### ### ##0");
}

// Changes every control: ticks and unticks, new texts, guest 5 through the
// chooser.
void ChangeEverything(QDialog* d, DialogScript& script)
{
    // Registered before CashGuestButton is clicked below, because the click opens the guest
    // chooser modally and the handler must already be waiting. The handler moves to key 5 and
    // accepts.
    script.once(QStringLiteral("Tfrm_UgyfelValaszt"), [](QDialog* chooser) {
        QVERIFY(qobject_cast<ListWindow*>(chooser)->moveToKey(5));
        chooser->accept();
    });
    Child<QCheckBox>(d, "FullScreenBox")->setChecked(true);
    Child<QCheckBox>(d, "VanbelepBox")->setChecked(false);
    // A name typed into the editable box. The OK test expects it to be kept as typed.
    Child<QComboBox>(d, "PrinterNameBox")->setCurrentText(QStringLiteral("Nincs ilyen nyomtató"));
    Child<QCheckBox>(d, "PreviewBox")->setChecked(false);
    Child<QCheckBox>(d, "NyomblokkBox")->setChecked(false);
    Child<QCheckBox>(d, "AutoSaveBox")->setChecked(false);
    Type(d, "SavePathBox", QStringLiteral("/tmp/uj mentés"));
    Type(d, "PicturesBox", QStringLiteral("/tmp/új képek"));
    Child<QCheckBox>(d, "VanmindenkiBox")->setChecked(true);
    Type(d, "FormatDbBox", QStringLiteral("0.0"));
    Type(d, "FormatFtBox", QStringLiteral("# ##0 Ft"));
    Click(d, "CashGuestButton");
    // The box caption is the guest's name followed by the card in brackets.
    QCOMPARE(Child<QLineEdit>(d, "CashGuestBox")->text(), QStringLiteral("Pult Vendég (10000005)"));
}

QString SaleCard(DeskWindow& d)
{
    // Makes tab 2, the sale page, current before reading its card box, so the box is read as the
    // desk would show it.
    d.window->findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(2);
    return Child<QLineEdit>(d.window.get(), "SaleCardBox")->text();
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row.
    void init() { OVIX_REQUIRE_DB(); }

    // The window shows what the run record and the row hold.
    void opensOnTheCurrentValues()
    {
        // Opens the real main window on a new database seeded by InsertGuests. Its row holds
        // cash-sale guest 1.
        DeskWindow d(InsertGuests, 0);
        PresetLocalValues();
        DialogScript script;
        // The handler runs while the dialog is open, so every check reads the controls as first
        // shown.
        script.on(QStringLiteral("Tfrm_Beallit"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Beállítások"));
            QVERIFY(!Child<QCheckBox>(d, "FullScreenBox")->isChecked());
            QVERIFY(!Child<QCheckBox>(d, "VanbelepBox")->isChecked());
            QCOMPARE(Child<QComboBox>(d, "PrinterNameBox")->currentText(), QStringLiteral("Régi nyomtató"));
            QVERIFY(Child<QCheckBox>(d, "NyomblokkBox")->isChecked());
            QCOMPARE(Child<QLineEdit>(d, "SavePathBox")->text(), QStringLiteral("/tmp/mentes"));
            QCOMPARE(Child<QLineEdit>(d, "CashGuestBox")->text(),
                     QStringLiteral("Készpénzes vásárló (00000000)"));
            // The guest can only be changed through the chooser, never by typing into the box.
            QVERIFY(Child<QLineEdit>(d, "CashGuestBox")->isReadOnly());
        });
        d.window->action(QStringLiteral("aBeallit"))->trigger();
        // Exactly one dialog opened, and it was this one.
        QCOMPARE(script.shown(), QStringList{QStringLiteral("Tfrm_Beallit")});
    }

    // "Mégsem" after changing everything, a new cash-sale guest included,
    // leaves the row and the run record as they were.
    void cancelChangesNothing()
    {
        DeskWindow d(InsertGuests, 0);
        PresetLocalValues();
        // A copy, since Beall() is changed in place and later compared against.
        const TBeall before = Beall();
        DialogScript script;
        script.on(QStringLiteral("Tfrm_Beallit"), [&](QDialog* d) {
            ChangeEverything(d, script);
            Click(d, "CancelButton");
        });
        d.window->action(QStringLiteral("aBeallit"))->trigger();

        // The row still holds the new database's guest 1 and its flags N, I, N, even though every
        // control was changed and a guest was chosen.
        QCOMPARE(SqlInt(QStringLiteral("SELECT kasszaugyfel FROM beallit;"), -1), 1);
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(vanbelep, nyomblokk, vanmindenki) FROM beallit;"),
                        QString()),
                 QStringLiteral("NIN"));
        const TBeall& after = Beall();
        QCOMPARE(after.FullScreen, before.FullScreen);
        QCOMPARE(after.Preview, before.Preview);
        QCOMPARE(after.PrinterName, before.PrinterName);
        QCOMPARE(after.AutoSave, before.AutoSave);
        QCOMPARE(after.SavePath, before.SavePath);
        QCOMPARE(after.Pictures, before.Pictures);
        QCOMPARE(after.FormatDb, before.FormatDb);
        QCOMPARE(after.FormatFt, before.FormatFt);
        // The run record's copies of the row values are also untouched.
        QCOMPARE(after.Kasszaugyfel, 1);
        QVERIFY(after.Nyomblokk);
        // The sale page still shows guest 1's card.
        QCOMPARE(SaleCard(d), QStringLiteral("00000000"));
    }

    // "OK" keeps both kinds, and the desk works with the row's new values at
    // once: no receipt printing, the new cash-sale guest on the sale page.
    void okStoresBothKindsAndTheDeskUsesThem()
    {
        DeskWindow d(InsertGuests, 0);
        PresetLocalValues();
        DialogScript script;
        script.on(QStringLiteral("Tfrm_Beallit"), [&](QDialog* d) {
            ChangeEverything(d, script);
            Click(d, "OKButton");
        });
        d.window->action(QStringLiteral("aBeallit"))->trigger();

        // Read back from the beallit row: each flag matches the box ticked or unticked in
        // ChangeEverything.
        const VenueSettings venue = ReadVenueSettings();
        QCOMPARE(venue.cashSaleGuest, 5);
        QVERIFY(!venue.loginRequired);
        QVERIFY(!venue.printReceipts);
        QVERIFY(venue.bulkActions);
        const TBeall& beall = Beall();
        QVERIFY(beall.FullScreen);
        QVERIFY(!beall.Preview);
        QCOMPARE(beall.PrinterName, QStringLiteral("Nincs ilyen nyomtató"));
        QVERIFY(!beall.AutoSave);
        QCOMPARE(beall.SavePath, QStringLiteral("/tmp/uj mentés"));
        QCOMPARE(beall.Pictures, QStringLiteral("/tmp/új képek"));
        QCOMPARE(beall.FormatDb, QStringLiteral("0.0"));
        QCOMPARE(beall.FormatFt, QStringLiteral("# ##0 Ft"));
        QCOMPARE(beall.Kasszaugyfel, 5);
        QVERIFY(!beall.Nyomblokk);
        // The sale page shows the new guest's card without a restart.
        QCOMPARE(SaleCard(d), QStringLiteral("10000005"));
        // No message box appeared during the save.
        QVERIFY(d.boxes.recorded().isEmpty());
    }

    // A folder or format the configuration file cannot keep is refused with
    // its field and character named; the window stays open on what was typed
    // and nothing is taken.
    void textTheConfigurationCannotKeepIsRefused()
    {
        DeskWindow d(InsertGuests, 0);
        PresetLocalValues();
        DialogScript script;
        bool stayedOpen = false;
        script.on(QStringLiteral("Tfrm_Beallit"), [&](QDialog* d) {
            Child<QCheckBox>(d, "NyomblokkBox")->setChecked(false);
            // The path holds a character the configuration file cannot store, so OK must refuse
            // it.
            Type(d, "PicturesBox", QStringLiteral("/tmp/képek õ"));
            Click(d, "OKButton");
            // Checked inside the handler right after the click: a result other than Accepted means
            // the dialog is still open.
            stayedOpen = d->result() != QDialog::Accepted;
            QCOMPARE(Child<QLineEdit>(d, "PicturesBox")->text(), QStringLiteral("/tmp/képek õ"));
        });
        d.window->action(QStringLiteral("aBeallit"))->trigger();

        QVERIFY(stayedOpen);
        // Exactly one message names both the field and the offending character.
        QCOMPARE(Texts(d.boxes).size(), 1);
        QVERIFY2(Texts(d.boxes).first().contains(QStringLiteral("„Képek mappája”")) &&
                     Texts(d.boxes).first().contains(QStringLiteral("„õ”")),
                 qPrintable(Texts(d.boxes).first()));
        // Nothing was saved: neither the local path nor the row's nyomblokk flag, though
        // NyomblokkBox was unticked in the same attempt.
        QCOMPARE(Beall().Pictures, QStringLiteral("/tmp/kepek"));
        QCOMPARE(SqlStr(QStringLiteral("SELECT nyomblokk FROM beallit;"), QString()), QStringLiteral("I"));
    }

    // "Belépésnél jelszót kér" is taken only while an administrator can log
    // in: otherwise the next start would lock everybody out.
    void loginOnlyWithAnAdministrator_data()
    {
        // Each row gives VALUES tuples of (felhasznalo, jelszo, rendszergazda). Only the last row
        // has a user with a password and the flag I, and only that row lets the tick be taken.
        QTest::addColumn<QString>("users");
        QTest::addColumn<bool>("taken");
        QTest::newRow("no user") << QString() << false;
        QTest::newRow("users without the right")
            << QStringLiteral("('kata', 'k', 'N'), ('béla', 'b', 'N')") << false;
        // A NULL password does not count, even with the administrator flag.
        QTest::newRow("administrator without a password") << QStringLiteral("('admin', NULL, 'I')") << false;
        QTest::newRow("administrator") << QStringLiteral("('kata', 'k', 'N'), ('admin', 'a', 'I')") << true;
    }
    void loginOnlyWithAnAdministrator()
    {
        QFETCH(QString, users);
        QFETCH(bool, taken);
        DeskWindow d(InsertGuests, 0);
        // An empty string means no users are inserted at all.
        if (!users.isEmpty())
            ExecSql(QStringLiteral("INSERT INTO felhasznalo (felhasznalo, jelszo, rendszergazda) VALUES ") +
                    users);
        DialogScript script;
        bool stayedOpen = false;
        script.on(QStringLiteral("Tfrm_Beallit"), [&](QDialog* d) {
            Child<QCheckBox>(d, "VanbelepBox")->setChecked(true);
            Click(d, "OKButton");
            stayedOpen = d->result() != QDialog::Accepted;
        });
        d.window->action(QStringLiteral("aBeallit"))->trigger();
        // When refused, the dialog stays open, the row keeps login off, and exactly one
        // explanatory message is shown.
        QCOMPARE(stayedOpen, !taken);
        QCOMPARE(ReadVenueSettings().loginRequired, taken);
        QCOMPARE(Texts(d.boxes),
                 taken
                     ? QStringList()
                     : QStringList{"A „Belépésnél jelszót kér” csak akkor kapcsolható be, ha van jelszóval "
                                   "rendelkező, rendszergazda jogú felhasználó, különben a következő "
                                   "indításkor senki sem tudna belépni. Előbb vegyen fel egyet a Rendszer / "
                                   "Felhasználók ablakban."});
    }

    // A database without the settings row gets one instead of losing the
    // values; a guest of 0 is stored as NULL.
    void savingWithoutTheRow()
    {
        TestDatabase tdb;
        const QSqlDatabase db = tdb.connect(QStringLiteral("settings"));
        // Removes the settings row, so the first save has to create it.
        ExecSql(QStringLiteral("DELETE FROM beallit;"), db);
        SaveVenueSettings({true, false, true, 0}, db);
        // A second save must update the created row, not add another one.
        SaveVenueSettings({true, false, true, 0}, db);
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT(COUNT(*), MAX(vanbelep), MAX(nyomblokk), MAX(vanmindenki), "
                                  "MAX(kasszaugyfel IS NULL)) FROM beallit;"),
                   QString(), db),
            QStringLiteral("1INI1"));
    }

    // A row whose cash-sale guest is NULL or gone shows an empty box.
    void cashSaleGuestCaption_data()
    {
        QTest::addColumn<int>("guestKey");
        QTest::addColumn<QString>("caption");
        // 0 stands for a NULL guest and gives an empty caption.
        QTest::newRow("NULL") << 0 << QString();
        // A key with no matching guest also gives an empty caption, not an error.
        QTest::newRow("no such guest") << 99 << QString();
        QTest::newRow("guest") << 1 << QStringLiteral("Készpénzes vásárló (00000000)");
    }
    void cashSaleGuestCaption()
    {
        QFETCH(int, guestKey);
        QFETCH(QString, caption);
        TestDatabase tdb;
        const QSqlDatabase db = tdb.connect(QStringLiteral("settings"));
        QCOMPARE(CashSaleGuestCaption(guestKey, db), caption);
    }
};

// A full application, because the test opens real windows and dialogs.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
