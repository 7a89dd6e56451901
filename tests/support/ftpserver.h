#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A real FTP server for one test (support/ftpserver.py): the user "ovix"
// with the password "titok" on a home folder of its own, on 127.0.0.1 at a
// free port. Options as the script takes them.
class TestFtpServer
{
public:
    explicit TestFtpServer(const QStringList& options = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(
            QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(OVIX_SOURCE_DIR "/tests/support/ftpserver.py"), m_home.path()} +
                options);
        if (m_process.waitForReadyRead(30000))
            m_port = m_process.readLine().trimmed().toInt();
        if (m_port <= 0)
            qWarning("the FTP server did not start");
    }
    ~TestFtpServer()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    int port() const { return m_port; }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    int m_port = 0;
};
