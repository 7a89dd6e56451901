/*
 * Runs a script prepared by MarkStatementEnds line by line. A StatementBuffer gathers the lines
 * into statements, and "USE" lines reopen the connection on another database. Each statement is
 * checked for text the database cannot store and then run through RunScriptStatement. Each failure
 * goes to the observer, which decides whether the run goes on. Dump loading is ended however the
 * run leaves.
 */
#include "core/scriptrunner.h"

#include "core/connection.h"
#include "core/errors.h"
#include "core/scriptsplitter.h"
#include "core/sqlexec.h"
#include "core/tabledump.h"
#include "core/textfields.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <exception>

namespace {
void SwitchDatabase(const QString& connectionName, const QString& database)
{
    // The connection is reopened under the same name with the parameters it was opened with, and
    // only the database changes.
    ConnectionParams params = OpenedParams(QSqlDatabase::database(connectionName, false));
    params.database = database;
    OpenConnection(params, connectionName);
}

bool SetsCharacterSet(const QString& statement)
{
    static const QRegularExpression set(
        QStringLiteral("\\bSET\\s+(NAMES|CHARACTER\\s+SET|CHARSET)\\b|\\bcharacter_set_(client|results)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return set.match(statement).hasMatch();
}
} // namespace

void RunScriptStatement(const QString& statement, QSqlDatabase db)
{
    // The session is put back also when a later statement of the text fails.
    std::exception_ptr failure;
    try {
        // The query is kept until ReadLaterResults has drained the remaining results.
        const QSqlQuery query = OpenQuery(statement, db);
        ReadLaterResults(db);
    } catch (const SqlError&) {
        failure = std::current_exception();
    }
    // This runs whether or not the statement failed, because a SET NAMES can take effect before a
    // later part of the text fails.
    if (SetsCharacterSet(statement))
        ApplySessionSetup(db);
    if (failure)
        std::rethrow_exception(failure);
}

void RunScript(const QStringList& lines, const QString& connectionName, ScriptObserver& observer)
{
    const QStringList marked = MarkStatementEnds(lines);
    const auto loadingEnded =
        qScopeGuard([&] { EndDumpLoading(QSqlDatabase::database(connectionName, false)); });
    StatementBuffer buffer;
    observer.started(static_cast<int>(marked.size()));
    for (int index = 0; index < marked.size(); ++index) {
        observer.lineReached(index);
        const QString& line = marked[index];
        // The test is case-sensitive and runs on the marked line, where the delimiter has already
        // become the separator.
        if (line.startsWith(QLatin1String("USE "))) {
            // The last character is always cut: it is the separator that
            // stood for the delimiter, or else the name's own last letter.
            const QString name = NthField(QStringLiteral(" "), line, 2);
            // Example: "USE shop¤" gives "shop¤" as the second word and "shop" once the last
            // character is cut.
            SwitchDatabase(connectionName, name.left(name.size() - 1));
            continue;
        }
        for (const QString& statement : buffer.addLine(line)) {
            // A statement the database cannot store is never sent, and its refusal is reported
            // like a server error.
            std::optional<QString> error = UnstorableStatement(statement, marked, index);
            if (!error) {
                try {
                    RunScriptStatement(statement, QSqlDatabase::database(connectionName, false));
                } catch (const SqlError& e) {
                    error = e.message();
                }
            }
            // A false answer ends the run without finished().
            if (error && !observer.statementFailed(index, *error))
                return;
        }
    }
    observer.finished();
}

QString ScriptErrorText(int index, const QString& message)
{
    // The index is printed as given.
    return QStringLiteral("Hiba a %1 sorban: %2").arg(index).arg(message);
}
