#pragma once

#include <QIODevice>
#include <QTest>
#include <functional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// A device that takes `capacity` bytes and then fails like a full disk.
class FailAfterBytes : public QIODevice
{
public:
    explicit FailAfterBytes(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (written.size() + size > m_capacity) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written.append(data, size);
        return size;
    }

private:
    qint64 m_capacity;
};

// Runs `write` in a child process whose files may not grow beyond `bytes`
// (a full disk), and returns what it reported: its error text, or empty
// text when it succeeded.
inline QString RunWithFileSizeLimit(qint64 bytes, const std::function<QString()>& write)
{
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails with EFBIG
        rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray report = write().toUtf8();
        [[maybe_unused]] const auto n = ::write(fds[1], report.constData(), report.size());
        _exit(0);
    }
    close(fds[1]);
    QByteArray report;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the writing process ended abnormally (status %1)").arg(status);
    return QString::fromUtf8(report);
}
