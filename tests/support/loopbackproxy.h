#pragma once

#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <functional>

// A TCP proxy on 127.0.0.1 in a thread of its own in front of a server on
// another local port. For each client, `join` runs in the proxy's thread
// with the client's socket and the one to the server (not yet connected) and
// wires the two together; the proxy closes the client when the server does.
// Owners keep the proxy as their last member, so that its thread stops
// before what `join` uses goes away.
class LoopbackProxy : public QThread
{
public:
    using Join = std::function<void(QTcpSocket* client, QTcpSocket* upstream)>;

    LoopbackProxy(quint16 upstreamPort, Join join) : m_upstream(upstreamPort), m_join(std::move(join)) {}
    ~LoopbackProxy() override
    {
        quit();
        wait();
    }

    // Starts the thread; returns the port the proxy listens on.
    quint16 startAndListen()
    {
        start();
        m_ready.acquire();
        return m_port;
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* client = server.nextPendingConnection()) {
                auto* upstream = new QTcpSocket(client);
                m_join(client, upstream);
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                QObject::connect(upstream, &QTcpSocket::disconnected, client,
                                 &QTcpSocket::disconnectFromHost);
                upstream->connectToHost(QHostAddress::LocalHost, m_upstream);
            }
        });
        m_ready.release();
        exec();
    }

private:
    quint16 m_upstream;
    Join m_join;
    quint16 m_port = 0;
    QSemaphore m_ready;
};
