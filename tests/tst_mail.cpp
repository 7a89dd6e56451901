/*
 * Tests how SendMail hands a message to the desktop mail program by putting a script named
 * xdg-email first on PATH. The script writes each argument it receives on its own line into a
 * record file, and the test compares those lines with the expected list. init saves PATH before
 * each test function and cleanup puts it back, so every row and test starts from the same search
 * path. noMailProgram covers the cases where SendMail returns -1 and the script must not start.
 */
#include "ui/dialogseams.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The real mail hand-off, with a recording stand-in for the desktop's
// xdg-email first on PATH.
class TestMail : public QObject
{
    Q_OBJECT

private slots:
    // Both test functions overwrite PATH, so it is saved here before each one; m_dir is made once
    // with the object and shared by all rows.
    void init()
    {
        m_path = qgetenv("PATH");
        QVERIFY(m_dir.isValid());
    }

    // QTest runs cleanup even after a failed check, so PATH is restored whatever the outcome.
    void cleanup() { qputenv("PATH", m_path); }

    void handsSubjectBodyAndAttachment_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("attachments");
        QTest::addColumn<QStringList>("arguments");
        // The path has a space and non-ASCII letters, so the row shows it reaches the script as
        // one UTF-8 argument.
        const QString page = QStringLiteral("/tmp/vendégek lista.htm");
        QTest::newRow("html page") << QStringLiteral("Html küldés") << QStringLiteral("Html küldés")
                                   << QStringList{page}
                                   << QStringList{"--utf8",      "--subject", "Html küldés", "--body",
                                                  "Html küldés", "--attach",  page};
        // With everything empty only --utf8 is expected: an empty subject, body or attachment list
        // adds no flag.
        QTest::newRow("all empty") << QString() << QString() << QStringList{} << QStringList{"--utf8"};
        // Shell metacharacters must arrive word for word as a single argument.
        QTest::newRow("body with a quote and a semicolon")
            << QString() << QStringLiteral("a'b; $(rm x)") << QStringList{}
            << QStringList{"--utf8", "--body", "a'b; $(rm x)"};
    }

    void handsSubjectBodyAndAttachment()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QStringList, attachments);
        QFETCH(QStringList, arguments);
        const QString record = m_dir.filePath(QStringLiteral("arguments"));
        // Removing the old record makes QTRY_VERIFY wait for this row's run instead of finding the
        // previous row's file.
        QFile::remove(record);
        QFile fake(m_dir.filePath(QStringLiteral("xdg-email")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // The script writes to a .tmp file and then moves it into place, so the record appears
        // only once it is complete.
        fake.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                  "/bin/mv '%1.tmp' '%1'\n")
                       .arg(record)
                       .toUtf8());
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The fake folder goes in front so its xdg-email is found first; the saved PATH follows
        // it.
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_path);

        // The script may still be running when SendMail returns 0, so the record is polled for
        // rather than read at once.
        QCOMPARE(SendMail(subject, body, attachments), 0);
        QTRY_VERIFY(QFile::exists(record));
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the final newline; none of the rows has an
        // empty argument that would be lost too.
        QCOMPARE(QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 arguments);
    }

    void noMailProgram()
    {
        const QTemporaryDir empty;
        qputenv("PATH", empty.path().toUtf8()); // holds no xdg-email
        QCOMPARE(SendMail(QStringLiteral("Html küldés"), QStringLiteral("Html küldés"), {}), -1);
        qputenv("PATH", QByteArray());
        QCOMPARE(SendMail(QString(), QString(), {}), -1);

        // xdg-email is there, but the desktop names no program for mail.
        const QTemporaryDir fakes;
        const QString started = fakes.filePath(QStringLiteral("started"));
        // xdg-email only touches a marker file if it is run, and xdg-mime exits 0 without
        // printing, so no mail program is named.
        for (const auto& [name, script] :
             {std::pair{QStringLiteral("xdg-email"), QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(started)},
              std::pair{QStringLiteral("xdg-mime"), QStringLiteral("#!/bin/sh\nexit 0\n")}}) {
            QFile fake(fakes.filePath(name));
            QVERIFY(fake.open(QIODevice::WriteOnly));
            fake.write(script.toUtf8());
            fake.close();
            fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", fakes.path().toUtf8() + ':' + m_path);
        QCOMPARE(SendMail(QString(), QString(), {}), -1);
        // The missing marker shows SendMail returned -1 without starting xdg-email.
        QVERIFY(!QFile::exists(started));
    }

private:
    QByteArray m_path;
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestMail)
#include "tst_mail.moc"
