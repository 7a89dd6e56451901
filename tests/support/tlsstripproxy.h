#pragma once

#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <mysql.h>

// A TCP proxy on 127.0.0.1 in a thread of its own in front of the real test
// server, as a man in the middle would stand: while stripping it removes the
// TLS flag from the greeting of each new connection, so the server seems to
// offer no TLS; otherwise it passes everything on. It counts the bytes
// clients sent on the connections it stripped.
class TlsStripProxy : public QThread
{
public:
    TlsStripProxy(quint16 upstreamPort, bool strip) : m_upstream(upstreamPort), m_strip(strip) {}
    ~TlsStripProxy() override
    {
        quit();
        wait();
    }

    quint16 startAndListen()
    {
        start();
        m_ready.acquire();
        return m_port;
    }
    void setStrip(bool strip) { m_strip = strip; }
    long strippedClientBytes() const { return m_strippedBytes.load(); }
    long connections() const { return m_connections.load(); }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* client = server.nextPendingConnection())
                relay(client);
        });
        m_ready.release();
        exec();
    }

private:
    void relay(QTcpSocket* client)
    {
        ++m_connections;
        auto* upstream = new QTcpSocket(client);
        const bool strip = m_strip;
        auto greeting = std::make_shared<QByteArray>();
        auto greeted = std::make_shared<bool>(!strip);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, strip] {
            const QByteArray bytes = client->readAll();
            if (strip)
                m_strippedBytes += bytes.size();
            upstream->write(bytes);
        });
        QObject::connect(upstream, &QTcpSocket::readyRead, upstream, [client, upstream, greeting, greeted] {
            if (*greeted) {
                client->write(upstream->readAll());
                return;
            }
            greeting->append(upstream->readAll());
            if (greeting->size() < 4 ||
                greeting->size() < 4 + (qFromLittleEndian<quint32>(greeting->constData()) & 0xFFFFFF))
                return;
            // After the protocol version: the version text, thread id, the
            // scramble's first part and a filler, then the flags.
            const qsizetype flagsAt = greeting->indexOf('\0', 5) + 1 + 4 + 8 + 1;
            (*greeting)[flagsAt + 1] = static_cast<char>(greeting->at(flagsAt + 1) & ~(CLIENT_SSL >> 8));
            client->write(*greeting);
            *greeted = true;
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(QHostAddress::LocalHost, m_upstream);
    }

    quint16 m_upstream;
    std::atomic<bool> m_strip;
    quint16 m_port = 0;
    QSemaphore m_ready;
    std::atomic<long> m_strippedBytes{0};
    std::atomic<long> m_connections{0};
};
