/*
 * Exercises the file helpers and the HTTP downloader against throwaway folders and a loopback
 * server. The copy tests write known bytes, call CopyFileOver and read the target back. The
 * download tests start a OneResponseServer that replays one canned reply per data row and point
 * DownloadFile at its url. They then check both the returned flag and what the target file holds
 * afterwards. A failed download must leave an earlier file as it was, or create none when there
 * was none.
 */
#include "core/download.h"
#include "core/files.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
QByteArray ReadAll(const QString& path)
{
    // The "<missing>" marker makes a file that could not be opened fail a content comparison
    // visibly instead of reading as empty bytes.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& data)
{
    // WriteOnly truncates, so rewriting a file leaves no tail of its longer earlier content.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Answers every request on 127.0.0.1 with one fixed raw response (or, when
// it is empty, never answers).
class OneResponseServer : public QTcpServer
{
public:
    explicit OneResponseServer(const QByteArray& response, int closeAfterMs = 0)
        : m_response(response), m_closeAfterMs(closeAfterMs)
    {
        // Listening without a port number takes any free port, which url() reads back through
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, &OneResponseServer::answer);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/hir.txt").arg(serverPort()); }

private:
    void answer()
    {
        // Drains every connection waiting in the queue, not just the first one.
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // The reply goes out only after a chunk that holds the blank line ending the
                // request headers. With an empty m_response the client is never answered and must
                // run into its own timeout.
                if (!socket->readAll().contains("\r\n\r\n") || m_response.isEmpty())
                    return;
                socket->write(m_response);
                // A delay of 0 still defers the close to the event loop, after the write. Because
                // the socket is the timer's context, the pending close is dropped if the socket is
                // destroyed first.
                QTimer::singleShot(m_closeAfterMs, socket, [socket] { socket->disconnectFromHost(); });
            });
        }
    }
    QByteArray m_response;
    int m_closeAfterMs;
};
} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void folders()
    {
        QTemporaryDir home;
        // CommonAppDataFolder is expected to follow XDG_CONFIG_HOME, so pointing that variable at
        // a fresh folder makes the result predictable.
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        QCOMPARE(CommonAppDataFolder(), home.path());
        QVERIFY(!DocumentsFolder().isEmpty());
    }

    void copyFileOver()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a.txt"));
        const QString target = dir.filePath(QStringLiteral("b.txt"));
        WriteAll(source, QByteArray("new content"));
        WriteAll(target, QByteArray("old"));

        QVERIFY(CopyFileOver(source, target));
        QCOMPARE(ReadAll(target), QByteArray("new content"));
        // Copying a file onto itself must succeed and leave its content intact.
        QVERIFY(CopyFileOver(source, source));
        QCOMPARE(ReadAll(source), QByteArray("new content"));
    }

    void copyFileOverReportsFailure_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        // Paths are relative to the temporary folder: "." is that folder itself, and "nincs" never
        // exists there.
        QTest::newRow("missing source") << "nincs.txt"
                                        << "b.txt";
        QTest::newRow("source is a folder") << "."
                                            << "b.txt";
        QTest::newRow("target folder missing") << "a.txt"
                                               << "nincs/b.txt";
    }
    void copyFileOverReportsFailure()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QTemporaryDir dir;
        WriteAll(dir.filePath(QStringLiteral("a.txt")), QByteArray("new"));
        WriteAll(dir.filePath(QStringLiteral("b.txt")), QByteArray("old"));
        QVERIFY(!CopyFileOver(dir.filePath(source), dir.filePath(target)));
        // Whatever the cause of the failure, b.txt must keep its old content.
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("b.txt"))), QByteArray("old"));
    }

    void downloadFile_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("closeAfterMs");
        // Content-Length 7 fits the body because í takes two bytes in UTF-8: H, í, r, colon, blank
        // and 1 count 1+2+1+1+1+1.
        QTest::newRow("200") << QByteArray(
                                    "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\nHír: 1")
                             << true << QByteArray("Hír: 1") << 0;
        QTest::newRow("404 leaves the file") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n"
                                                           "Connection: close\r\n\r\nnope")
                                             << false << QByteArray("old") << 0;
        // Content-Length promises 100 bytes, but only the four bytes of "part" arrive before the
        // close.
        QTest::newRow("cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\npart") << false
            << QByteArray("old") << 0;
        // A close that follows the data is what Qt's reply may take for the end.
        QTest::newRow("cut short, closed later")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\npart") << false
            << QByteArray("old") << 20;
        // An empty response keeps the server silent, so only the download's timeout ends the call.
        QTest::newRow("no answer times out") << QByteArray() << false << QByteArray("old") << 0;
    }
    void downloadFile()
    {
        QFETCH(QByteArray, response);
        QFETCH(bool, ok);
        QFETCH(QByteArray, content);
        QFETCH(int, closeAfterMs);
        // Several tries: whether Qt's reply notices a cut depends on timing.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Each attempt gets a fresh folder, an "old" file and its own server, so one try
            // cannot leak into the next.
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("hir.txt"));
            WriteAll(file, QByteArray("old"));
            OneResponseServer server(response, closeAfterMs);
            QVERIFY(server.isListening());
            QCOMPARE(DownloadFile(server.url(), file, 500), ok);
            QCOMPARE(ReadAll(file), content);
        }
    }

    void downloadFileFailures_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty address") << "";
        QTest::newRow("relative address") << "hir.txt";
        QTest::newRow("unknown scheme") << "gopher://127.0.0.1/x";
    }
    void downloadFileFailures()
    {
        QFETCH(QString, url);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hir.txt"));
        // The target did not exist beforehand, so a failing call must not create it.
        QVERIFY(!DownloadFile(url, file, 500));
        QVERIFY(!QFile::exists(file));
    }

    void downloadFromClosedPort()
    {
        quint16 port = 0;
        {
            // The probe only finds a free port. Leaving the block destroys it, so nothing listens
            // there when DownloadFile connects.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hir.txt"));
        QVERIFY(!DownloadFile(QStringLiteral("http://127.0.0.1:%1/hir.txt").arg(port), file, 2000));
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
