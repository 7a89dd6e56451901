/*
 * Runs one text through one of three entry paths, the guest editor, the guest name-list import or
 * the user editor, and checks that it was either stored or refused. Enter drives the chosen path
 * through DialogScript handlers keyed by dialog object name, with scripted message boxes and file
 * dialog. It returns the message texts shown and passes the editor field's final text back through
 * boxText. refusedBeforeWriting compares table row counts before and after and checks the
 * refusal's wording.
 */
#include "admin/usereditor.h"
#include "admin/userstore.h"
#include "common/runstate.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "masterdata/masterdatawindows.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The database's latin2 columns would keep 'õ', '€' or an emoji as '?'
// without a word. Every way text reaches them refuses such text before
// writing, naming the field and the character; the Hungarian letters are
// stored unchanged.
class TestUnstorableText : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Where the text is typed or read from; returns what the window said.
    static QStringList Enter(const QString& way, const QString& text, QString* boxText)
    {
        // Created before any dialog runs, so every message box shown during this call is captured.
        ScriptedMessageBoxes shown;
        DialogScript dialogs;
        if (way == QLatin1String("guest editor")) {
            dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [&](QDialog* d) {
                // A card number is typed too, so the name is the only field under test.
                Type(d, "ugyfel_nev", text);
                Type(d, "kartya", QStringLiteral("30000001"));
                Click(d, "OKButton1");
                *boxText = Child<QLineEdit>(d, "ugyfel_nev")->text();
                // Cancelled only when OK did not accept, so EditGuest returns either way.
                if (d->result() != QDialog::Accepted)
                    Click(d, "CancelButton1");
            });
            EditGuest(nullptr, -1);
        } else if (way == QLatin1String("guest import")) {
            // The name list lives in its own temporary directory, removed when this branch ends.
            QTemporaryDir dir;
            QFile names(dir.filePath(QStringLiteral("nevsor.txt")));
            if (!names.open(QIODevice::WriteOnly))
                qFatal("cannot write the name list");
            // A plain name comes first, so a refused import must leave 'Kiss Anna' unwritten too;
            // the row count check below expects exactly that.
            names.write("Kiss Anna\n" + text.toUtf8() + "\n");
            names.close();
            ScriptedFileDialogs files;
            // The scripted file dialog answers the import's file request with this path.
            files.pushAnswer(names.fileName());
            dialogs.on(QStringLiteral("Tfrm_UgyfelBetolt"), [&](QDialog* d) {
                Type(d, "Edit1", QStringLiteral("30"));
                Click(d, "Button1");
                Click(d, "Button2");
            });
            ImportGuestList(nullptr);
        } else {
            dialogs.on(QStringLiteral("Tfrm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
                Type(d, "eFelhasznalo", QStringLiteral("kata"));
                Type(d, "eFelhasznaloNev", text);
                Type(d, "eJelszo", QStringLiteral("pw"));
                Type(d, "eJelszo2", QStringLiteral("pw"));
                // A fixed login and matching passwords leave the display name as the field under
                // test.
                Child<QPushButton>(d, "bOK")->click();
                *boxText = Child<QLineEdit>(d, "eFelhasznaloNev")->text();
                if (d->result() != QDialog::Accepted)
                    Child<QPushButton>(d, "bMegsem")->click();
            });
            EditUser(nullptr, std::nullopt);
        }
        return Texts(shown);
    }

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        // Set on the record just made, before any slot opens an editor.
        TBeall& beall = FreshRunRecord(m_dir.path());
        beall.Lehetmodosit = true;
        beall.Lehetuj = true;
    }

    void refusedBeforeWriting_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusedChar"); // empty: stored unchanged
        // Every path gets the same four texts: one accepted, and three refused for 'õ', '€' and an
        // emoji outside the basic plane.
        for (const char* way : {"guest editor", "guest import", "user editor"}) {
            QTest::addRow("%s: Hungarian", way)
                << QString::fromLatin1(way) << QStringLiteral("Árvíztűrő tükörfúrógép") << QString();
            QTest::addRow("%s: o with tilde", way)
                << QString::fromLatin1(way) << QStringLiteral("Tõnu Tamm") << QStringLiteral("õ");
            QTest::addRow("%s: euro", way)
                << QString::fromLatin1(way) << QStringLiteral("Pénz € Péter") << QStringLiteral("€");
            QTest::addRow("%s: emoji", way)
                << QString::fromLatin1(way) << QStringLiteral("Kati 😀") << QStringLiteral("😀");
        }
    }

    void refusedBeforeWriting()
    {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, refusedChar);
        TestDatabase tdb;
        tdb.connectMain();
        const bool user = way == QLatin1String("user editor");
        const QString table = user ? QStringLiteral("felhasznalo") : QStringLiteral("ugyfel");
        const QString column = user ? QStringLiteral("felhasznalo_nev") : QStringLiteral("ugyfel_nev");
        // Counted before entry, since a refusal must leave the table exactly as it was.
        const int before = SqlInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table), -1);

        // Starts as the typed text, so the import path, which sets no field, still passes the box
        // comparison.
        QString boxText = text;
        const QStringList shown = Enter(way, text, &boxText);

        const int stored = SqlInt(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3;").arg(table, column, QuoteSql(text)), -1);
        if (refusedChar.isEmpty()) {
            QCOMPARE(stored, 1);
            QCOMPARE(
                SqlStr(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = %3;").arg(column, table, QuoteSql(text)),
                       QString()),
                text);
            return;
        }
        // Nothing written (the import stores none of its names either), the
        // refusal names the character, and the box keeps what was typed.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table), -1), before);
        QCOMPARE(shown.size(), 1);
        // The refusal must quote the character between „ and ”.
        QVERIFY2(shown.first().contains(QStringLiteral("„") + refusedChar + QStringLiteral("”")),
                 qPrintable(shown.first()));
        QCOMPARE(boxText, text);
    }
};

QTEST_MAIN(TestUnstorableText)
#include "tst_unstorabletext.moc"
