#pragma once

#include "support/loopbackproxy.h"

#include <QtEndian>
#include <atomic>
#include <memory>
#include <mysql.h>

// A proxy in front of the real test server, as a man in the middle would
// stand: while stripping it removes the TLS flag from the greeting of each
// new connection, so the server seems to offer no TLS; otherwise it passes
// everything on. It counts the bytes clients sent on the connections it
// stripped.
class TlsStripProxy
{
public:
    TlsStripProxy(quint16 upstreamPort, bool strip)
        : m_strip(strip),
          m_proxy(upstreamPort, [this](QTcpSocket* client, QTcpSocket* upstream) { relay(client, upstream); })
    {
    }

    quint16 startAndListen() { return m_proxy.startAndListen(); }
    void setStrip(bool strip) { m_strip = strip; }
    long strippedClientBytes() const { return m_strippedBytes.load(); }
    long connections() const { return m_connections.load(); }

private:
    void relay(QTcpSocket* client, QTcpSocket* upstream)
    {
        ++m_connections;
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
    }

    std::atomic<bool> m_strip;
    std::atomic<long> m_strippedBytes{0};
    std::atomic<long> m_connections{0};
    LoopbackProxy m_proxy;
};
