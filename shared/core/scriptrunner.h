#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What a script run reports while it goes; the window behind it shows the
// progress, moves the editor's caret and lists the errors.
class ScriptObserver
{
public:
    virtual ~ScriptObserver() = default;
    // Before the first line: the number of lines to run.
    virtual void started(int lineCount) = 0;
    // Before line `index` (from 0) runs.
    virtual void lineReached(int index) = 0;
    // A statement ending on line `index` failed with the server's message.
    // Returns true to go on with the next statement, false to stop the run.
    virtual bool statementFailed(int index, const QString& message) = 0;
    // After the last line (not after a stop or a failed database switch).
    virtual void finished() = 0;
};

// Runs a script of lines on the named open connection, statement by
// statement: "delimiter x" lines change the delimiter, a line beginning with
// "USE " reopens the connection on the database its second word names (less
// its last character, the delimiter that used to end it). Statements left
// without a delimiter at the end are not run; one holding text the database
// cannot store is refused like a failed one. A failed switch of database
// throws SqlError and ends the run.
void RunScript(const QStringList& lines, const QString& connectionName, ScriptObserver& observer);

// Runs one statement of a script as written (no "\r\n" unescaping as
// ExecSql does) and reads every result it gives, so that a failure after a
// first result (a procedure that fails late, a later statement of a text
// the server runs as several) throws SqlError like any other. The driver
// always speaks UTF-8: a statement that sets the client's character set (a
// dump's SET NAMES) is followed by the session setup again.
void RunScriptStatement(const QString& statement, QSqlDatabase db);

// The error list's line for a failed statement: "Hiba a <index> sorban: <message>".
QString ScriptErrorText(int index, const QString& message);
