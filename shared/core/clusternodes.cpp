#include "core/clusternodes.h"

#include "core/errors.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace {

// The node list of each open connection, by its Qt connection name. Desks
// of a test run on threads of their own, each on its own connection.
struct NodeSet
{
    ConnectionParams params;
    SessionKind kind = SessionKind::Plain;
    QList<ClusterNode> nodes;
    int current = 0;
};

QMutex& NodeSetsMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, NodeSet>& NodeSets()
{
    static QHash<QString, NodeSet> sets;
    return sets;
}

std::function<void(bool)>& SwitchHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

// The account or the database is wrong: every node of the cluster says the
// same, so trying the others only delays the message.
bool SameOnEveryNode(const SqlError& error)
{
    switch (error.serverCode()) {
    case 1044: // no rights on the database
    case 1045: // wrong user or password
    case 1049: // no such database
    case 1698: // account refused
        return true;
    default:
        return false;
    }
}

// Opens `node` as connection `name`; a node that accepts the connection but
// has left its cluster (1047 on every statement) counts as not answering.
void OpenNode(const ConnectionParams& params, const ClusterNode& node, const QString& name, SessionKind kind)
{
    ConnectionParams one = params;
    one.host = node.host;
    one.port = node.port;
    one.connectSeconds = kNodeConnectSeconds;
    QSqlDatabase db = OpenConnection(one, name, kind);
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT 1;"))) {
        const QSqlError err = probe.lastError();
        db.close();
        throw SqlError(err.databaseText(), err.nativeErrorCode().toInt());
    }
}

// Opens the first node of `order` that answers; returns its index in the
// set's list, or throws the last error.
int OpenFirstAnswering(const NodeSet& set, const QList<int>& order, const QString& name)
{
    std::optional<SqlError> last;
    for (int index : order) {
        try {
            OpenNode(set.params, set.nodes.at(index), name, set.kind);
            return index;
        } catch (const SqlError& error) {
            if (SameOnEveryNode(error))
                throw;
            last = error;
        }
    }
    throw last.value_or(SqlError(QStringLiteral("Nincs adatbázis kapcsolat."), 0));
}

} // namespace

QString ClusterNode::text() const
{
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

bool NamesSeveralNodes(const QString& hostField)
{
    return hostField.contains(QLatin1Char(','));
}

QList<ClusterNode> ClusterNodes(const QString& hostField, int port)
{
    QList<ClusterNode> nodes;
    for (const QString& part : hostField.split(QLatin1Char(','))) {
        const QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        ClusterNode node{text, port};
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int own = colon > 0 ? text.mid(colon + 1).toInt(&ok) : 0;
        if (ok && own > 0) {
            node.host = text.left(colon);
            node.port = own;
        }
        nodes << node;
    }
    return nodes;
}

QSqlDatabase OpenClusterConnection(const ConnectionParams& params, const QString& name, SessionKind kind)
{
    NodeSet set{params, kind, ClusterNodes(params.host, params.port), 0};
    QList<int> order;
    for (int i = 0; i < set.nodes.size(); ++i)
        order << i;
    set.current = OpenFirstAnswering(set, order, name);
    const QMutexLocker lock(&NodeSetsMutex());
    NodeSets().insert(name, set);
    return QSqlDatabase::database(name, false);
}

bool SwitchNode(const QSqlDatabase& db)
{
    NodeSet set;
    {
        const QMutexLocker lock(&NodeSetsMutex());
        const auto found = NodeSets().constFind(db.connectionName());
        if (found == NodeSets().constEnd())
            return false;
        set = *found;
    }
    if (SwitchHandler())
        SwitchHandler()(true);
    QList<int> order;
    for (int step = 1; step <= set.nodes.size(); ++step)
        order << (set.current + step) % set.nodes.size();
    bool switched = false;
    try {
        set.current = OpenFirstAnswering(set, order, db.connectionName());
        switched = true;
    } catch (const SqlError&) {
        // No node answers: the caller tells what that means for its work.
    }
    if (switched) {
        const QMutexLocker lock(&NodeSetsMutex());
        NodeSets()[db.connectionName()].current = set.current;
    }
    if (SwitchHandler())
        SwitchHandler()(false);
    return switched;
}

void ForgetNodes(const QString& name)
{
    const QMutexLocker lock(&NodeSetsMutex());
    NodeSets().remove(name);
}

QString CurrentNode(const QSqlDatabase& db)
{
    const QMutexLocker lock(&NodeSetsMutex());
    const auto found = NodeSets().constFind(db.connectionName());
    return found == NodeSets().constEnd() ? QString() : found->nodes.at(found->current).text();
}

int NodeCount(const QSqlDatabase& db)
{
    const QMutexLocker lock(&NodeSetsMutex());
    const auto found = NodeSets().constFind(db.connectionName());
    return found == NodeSets().constEnd() ? 1 : int(found->nodes.size());
}

void SetNodeSwitchHandler(std::function<void(bool switching)> handler)
{
    SwitchHandler() = std::move(handler);
}
