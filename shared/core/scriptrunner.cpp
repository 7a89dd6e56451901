#include "core/scriptrunner.h"

#include "core/connection.h"
#include "core/errors.h"
#include "core/scriptsplitter.h"
#include "core/sqlexec.h"
#include "core/textfields.h"

#include <QSqlDatabase>

namespace {
void SwitchDatabase(const QString& connectionName, const QString& database)
{
    ConnectionParams params = OpenedParams(QSqlDatabase::database(connectionName, false));
    params.database = database;
    OpenConnection(params, connectionName);
}

// The statement as written: no unescaping of "\r\n" as the desk's ExecSql does.
void RunStatement(const QString& statement, const QString& connectionName)
{
    OpenQuery(statement, QSqlDatabase::database(connectionName, false));
}
} // namespace

void RunScript(const QStringList& lines, const QString& connectionName, ScriptObserver& observer)
{
    const QStringList marked = MarkStatementEnds(lines);
    StatementBuffer buffer;
    observer.started(static_cast<int>(marked.size()));
    for (int index = 0; index < marked.size(); ++index) {
        observer.lineReached(index);
        const QString& line = marked[index];
        if (line.startsWith(QLatin1String("USE "))) {
            // The last character is always cut: it is the separator that
            // stood for the delimiter, or else the name's own last letter.
            const QString name = NthField(QStringLiteral(" "), line, 2);
            SwitchDatabase(connectionName, name.left(name.size() - 1));
            continue;
        }
        for (const QString& statement : buffer.addLine(line)) {
            try {
                RunStatement(statement, connectionName);
            } catch (const SqlError& e) {
                if (!observer.statementFailed(index, e.message()))
                    return;
            }
        }
    }
    observer.finished();
}

QString ScriptErrorText(int index, const QString& message)
{
    return QStringLiteral("Hiba a %1 sorban: %2").arg(index).arg(message);
}
