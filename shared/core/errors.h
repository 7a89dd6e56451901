#pragma once

#include <QString>
#include <stdexcept>
#include <utility>

// An error that carries a text meant for the operator (the server's message,
// a conversion failure, a file that cannot be written). Handlers show
// message() in the error box.
class OvixError : public std::runtime_error
{
public:
    explicit OvixError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A refusal of one value an editor shows, naming its box (the object name),
// where the editor puts the focus.
class FieldRefusal : public OvixError
{
public:
    FieldRefusal(const QString& message, QString field) : OvixError(message), m_field(std::move(field)) {}
    QString field() const { return m_field; }

private:
    QString m_field;
};

// A database error. The server and the client library speak English, so
// message() is a Hungarian sentence for the operator with the server's own
// text and code under it as the detail. The refusals of our procedures
// (SIGNAL, code 1644) are Hungarian already and stay as they are; so does a
// text of our own without a server code (0).
class SqlError : public OvixError
{
public:
    SqlError(const QString& serverText, int serverCode);
    int serverCode() const { return m_code; }
    QString serverText() const { return m_serverText; }
    // The Hungarian sentence alone, without the detail.
    QString sentence() const { return m_sentence; }
    // The same error with `outcome` (what the failure left in the database)
    // after the sentence; a refusal of our procedures keeps its exact text.
    SqlError withOutcome(const QString& outcome) const;
    // The same error told with `sentence` instead of the one its code gives.
    SqlError retold(const QString& sentence) const;
    // A failure the client side found and tells in its own Hungarian sentence
    // (a TLS check, a server that does not answer as one): the sentence is
    // the whole message; the client library's code stays for the callers
    // that decide by it.
    static SqlError Told(const QString& sentence, int clientCode);
    // A unique key (such as a card number) already taken.
    bool isDuplicateKey() const { return m_code == 1062; }
    // Our procedures' own Hungarian refusal.
    bool isRefusal() const { return m_code == 1644 || m_code == 0; }

private:
    SqlError(const QString& sentence, const QString& serverText, int serverCode);
    QString m_sentence;
    QString m_serverText;
    int m_code;
};

// The Hungarian sentence for a server or client library error code; empty
// for our own refusals (1644) and texts without a code (0).
QString ServerErrorSentence(int serverCode);
