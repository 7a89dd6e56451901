#pragma once

#include "core/connection.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// A connection entry may name several nodes of one cluster: its host field
// holds them separated by commas, each "host" (on the entry's port) or
// "host:port". A host field without a comma is a single server, as before.
// A connection opened on such an entry moves to another node when its node
// stops answering (it stopped, it refuses connections, it left its cluster),
// so the desk goes on as long as any node is up.

struct ClusterNode
{
    QString host;
    int port = 3306;
    QString text() const;
};

// Whether the host field names several nodes.
bool NamesSeveralNodes(const QString& hostField);
// The nodes the host field names, in its order; nodes without a port take
// `port`. Empty parts are skipped.
QList<ClusterNode> ClusterNodes(const QString& hostField, int port);

// How long a try to reach one node waits for it, so that a node that is gone
// holds the desk only a moment before the next is tried.
constexpr int kNodeConnectSeconds = 3;

// OpenConnection for a host field that names several nodes: opens the first
// node, in the field's order, that answers and is ready for work, and keeps
// the list for SwitchNode. An error that no other node would mend (a wrong
// password, a missing database) is thrown at once; when no node answers, the
// last node's error.
QSqlDatabase OpenClusterConnection(const ConnectionParams& params, const QString& name, SessionKind kind);

// Moves the connection to the next node of its list that answers (the one it
// left is tried last). False for a connection on a single server, or when no
// node answers. A transaction open on the node it left is lost with it.
bool SwitchNode(const QSqlDatabase& db);
// Forgets the node list of connection `name` (CloseConnection).
void ForgetNodes(const QString& name);
// The node the connection is on ("host:port"); empty on a single server.
QString CurrentNode(const QSqlDatabase& db);
// How many nodes the connection may use: 1 on a single server.
int NodeCount(const QSqlDatabase& db);

// Told when a connection starts and ends moving to another node, so that the
// window can show it (the front desk's status bar says "Átkapcsolás…").
void SetNodeSwitchHandler(std::function<void(bool switching)> handler);
