/*
 * Checks FtpUpload end to end against a TestFtpServer on loopback. Each test writes a local file,
 * builds an FtpTarget with Target and runs the upload. It then inspects the server's home folder
 * for what arrived, what stayed and which files exist. Failures are read through UploadError,
 * which turns the thrown OvixError into its message. That lets the rows compare the Hungarian
 * reason, the server's or library's detail after a line break, and the absence of the password.
 * Server options in some rows make the server lose the connection or run out of space partway.
 */
#include "core/errors.h"
#include "export/ftpupload.h"
#include "support/ftpserver.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // "<missing>" lets an absent file fail a content comparison visibly instead of matching empty
    // bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    // Creates any missing parent folders first, since targets are placed in nested folders under
    // the server's home.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the written count makes a short write fail the test.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every byte value, CR LF and Windows-1250 letters, large enough to take
// many reads of the data connection.
QByteArray Contents()
{
    // The byte after \xe1 gets its own escape because a hex escape would otherwise keep consuming
    // the hex digits that follow it.
    QByteArray bytes("n\xe9v;\xf6sszeg;\r\nKov\xe1\x63s \xc1gnes;1200;\r\n");
    // Since 7 and 256 share no factor, i * 7 % 256 passes through all 256 byte values in every run
    // of 256 steps. For example, it gives 0, 7, 14, and at i = 37 it gives 3.
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i * 7 % 256));
    return bytes;
}

FtpTarget Target(int port, const QString& folder, const QString& password = QStringLiteral("titok"))
{
    // The server is passed as "host:port", so the port parsing of FtpTargetOf takes part in every
    // upload.
    FtpTarget target =
        FtpTargetOf(QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("ovix"), password, folder);
    // Ten seconds bounds each wait, in case the server stops answering.
    target.timeoutSeconds = 10;
    return target;
}

QString UploadError(const FtpTarget& target, const QString& file)
{
    try {
        // Only OvixError is caught; any other exception escapes and fails the test.
        FtpUpload(target, file);
    } catch (const OvixError& e) {
        return e.message();
    }
    // A successful upload yields this marker, so rows that expect a message fail with a readable
    // value.
    return QStringLiteral("<no error>");
}

} // namespace

class TestFtpUpload : public QObject
{
    Q_OBJECT

private slots:
    void serverAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("standard port") << "ftp.example.hu"
                                       << "ftp.example.hu" << 21;
        QTest::newRow("port given") << " ftp.example.hu:2121 "
                                    << "ftp.example.hu" << 2121;
        // Text after the colon that is not a number stays part of the host, and the standard port
        // 21 applies.
        QTest::newRow("no number after the colon") << "ftp.example.hu:x"
                                                   << "ftp.example.hu:x" << 21;
    }

    void serverAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(int, port);
        const FtpTarget target = FtpTargetOf(server, QString(), QString(), QString());
        QCOMPARE(target.host, host);
        QCOMPARE(target.port, port);
    }

    // The whole file arrives byte for byte under its own name in the folder,
    // replacing a longer file of that name; no temporary file stays behind.
    void wholeFileInFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("landed");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("login folder") << ""
                                      << "forgalom.csv" << QStringList();
        QTest::newRow("folder") << "ki"
                                << "ki/forgalom.csv" << QStringList();
        QTest::newRow("nested folder, trailing slash") << "ki/napi/"
                                                       << "ki/napi/forgalom.csv" << QStringList();
        // A leading slash still lands under the server's home, which acts as the FTP root.
        QTest::newRow("from the root") << "/ki"
                                       << "ki/forgalom.csv" << QStringList();
        QTest::newRow("server that renames onto no existing file")
            << "ki"
            << "ki/forgalom.csv" << QStringList{QStringLiteral("--keep-existing")};
    }

    void wholeFileInFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, landed);
        QFETCH(QStringList, options);
        TestFtpServer server(options);
        QVERIFY(server.port() > 0);
        QTemporaryDir local;
        const QString file = local.filePath(QStringLiteral("forgalom.csv"));
        WriteAll(file, Contents());
        const QString target = QDir(server.home()).filePath(landed);
        // The target is first filled with twice the data, so an upload that overwrote without
        // shortening the file would leave a tail and fail the comparison.
        WriteAll(target, Contents() + Contents());

        FtpUpload(Target(server.port(), folder), file);

        QCOMPARE(ReadAll(target), Contents());
        // Listing only the final name in the landing folder shows that no temporary upload file
        // was left behind.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files),
                 QStringList{QStringLiteral("forgalom.csv")});
    }

    // Refusals reach the caller in Hungarian with the server's own reply and
    // never with the password.
    void refusals_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("reply");
        QTest::newRow("wrong password")
            << "Rossz-Jelszo-77"
            << ""
            << "Az FTP kiszolgáló nem fogadta el a bejelentkezést (felhasználó: ovix)."
            << "A kiszolgáló válasza: 530";
        QTest::newRow("missing folder") << "titok"
                                        << "nincs/ilyen"
                                        << "Az FTP kiszolgálón nem érhető el a mappa: nincs/ilyen"
                                        << "A kiszolgáló válasza: 550";
    }

    void refusals()
    {
        QFETCH(QString, password);
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QFETCH(QString, reply);
        TestFtpServer server;
        QVERIFY(server.port() > 0);
        QTemporaryDir local;
        const QString file = local.filePath(QStringLiteral("forgalom.csv"));
        WriteAll(file, Contents());

        const QString message = UploadError(Target(server.port(), folder, password), file);

        // Only the start of the reply line is fixed, so the server's wording after the 530 or 550
        // code may vary.
        QVERIFY2(message.startsWith(reason + QLatin1Char('\n') + reply), qPrintable(message));
        QVERIFY(!message.contains(password));
        // The home folder holds no file, so nothing was transferred before the refusal.
        QCOMPARE(QDir(server.home()).entryList(QDir::Files), QStringList());
    }

    // A line break in a name would end the FTP command early and start
    // another one of the text's choosing.
    void lineBreakInFolderRefused()
    {
        TestFtpServer server;
        QVERIFY(server.port() > 0);
        QTemporaryDir local;
        const QString file = local.filePath(QStringLiteral("forgalom.csv"));
        WriteAll(file, "x");
        WriteAll(QDir(server.home()).filePath(QStringLiteral("fontos.csv")), "marad");
        const QString message =
            UploadError(Target(server.port(), QStringLiteral("ki\r\nDELE fontos.csv")), file);
        QCOMPARE(message,
                 QStringLiteral("Az FTP mappa neve nem küldhető FTP-n: vezérlő karaktert tartalmaz."));
        // fontos.csv still holds "marad", which shows the embedded command never reached the
        // server.
        QCOMPARE(ReadAll(QDir(server.home()).filePath(QStringLiteral("fontos.csv"))), QByteArray("marad"));
    }

    // No server at the port, or no file to send: the Hungarian sentence
    // first, the library's English after it as the detail.
    void noServerNoFile()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const int port = probe.serverPort();
        // Closing the probe frees the port, so the connection attempt is refused.
        probe.close();
        QTemporaryDir local;
        const QString file = local.filePath(QStringLiteral("forgalom.csv"));
        WriteAll(file, "x");
        const QString message = UploadError(Target(port, QString()), file);
        QVERIFY2(
            message.startsWith(QStringLiteral("Nem sikerült kapcsolódni az FTP kiszolgálóhoz: 127.0.0.1:%1\n"
                                              "Az FTP kliens hibaüzenete: ")
                                   .arg(port)),
            qPrintable(message));
        const QString missing = local.filePath(QStringLiteral("nincs.csv"));
        // Nothing listens at this port either, yet the message concerns the unreadable file, so
        // the local file is opened before any connection is tried. The detail line carries the
        // system's error text.
        QCOMPARE(UploadError(Target(port, QString()), missing),
                 QStringLiteral("A feltöltendő állomány nem olvasható: %1\n"
                                "A rendszer hibaüzenete: No such file or directory")
                     .arg(missing));
    }

    // A transfer that breaks off names what broke it, never the "125" reply
    // that opened it, and leaves the earlier file under the final name as it
    // was.
    void brokenTransfer_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::newRow("connection lost")
            << QStringList{QStringLiteral("--drop-after"), QStringLiteral("65536")}
            << "Az FTP feltöltés megszakadt: forgalom.csv. Megszakadt a kapcsolat az FTP kiszolgálóval.\n"
               "Az FTP kliens hibaüzenete: ";
        QTest::newRow("server's disk full")
            << QStringList{QStringLiteral("--full-after"), QStringLiteral("65536")}
            << "Az FTP kiszolgáló nem fogadta az állományt: forgalom.csv\n"
               "A kiszolgáló válasza: 552 Exceeded storage allocation.";
    }

    void brokenTransfer()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        TestFtpServer server(options);
        QVERIFY(server.port() > 0);
        QTemporaryDir local;
        const QString file = local.filePath(QStringLiteral("forgalom.csv"));
        // Three copies of Contents, about 900 000 bytes, run far past the 65536 bytes after which
        // each row's options make the server break off.
        WriteAll(file, Contents() + Contents() + Contents());
        const QString target = QDir(server.home()).filePath(QStringLiteral("forgalom.csv"));
        // The short earlier file "tegnapi" must survive both failures, so the final name may not
        // be written before the transfer completes.
        WriteAll(target, "tegnapi");

        const QString message = UploadError(Target(server.port(), QString()), file);

        QVERIFY2(message.startsWith(expected), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String("125")), qPrintable(message));
        QCOMPARE(ReadAll(target), QByteArray("tegnapi"));
    }
};

QTEST_GUILESS_MAIN(TestFtpUpload)
#include "tst_ftpupload.moc"
