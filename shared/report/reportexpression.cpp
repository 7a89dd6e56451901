/*
 * Evaluates report expressions by splitting the text into tokens once and reading them with a
 * recursive descent that computes values while it parses, so no tree is built. EvaluateExpression
 * builds one Evaluator per call. sum handles chains of + and -, term handles literals,
 * parentheses, unary minus and names, and name handles the functions and reads fields from the
 * scope's rows. SUM rewinds the token position to its argument for each row of the scope.
 * ReportValueText turns any resulting value into the text the report prints.
 */
#include "report/reportexpression.h"

#include "core/errors.h"
#include "core/numberformat.h"
#include "report/reportrows.h"

#include <QDateTime>
#include <QList>
#include <QLocale>

namespace {

struct Token
{
    enum Kind { Text, Number, Name, Symbol, End } kind = End;
    QString text;
    double number = 0;
};

// Ends the list with an End token, so peek never reads past it. A doubled quote inside quoted text
// gives one quote: 'it''s' gives it's. Numbers take digits and dots, and names may contain dots,
// so Qry.name is a single token.
QList<Token> Tokenize(const QString& s)
{
    QList<Token> tokens;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString text;
            ++i;
            for (;;) {
                // Reaching the end of the input inside quotes throws rather than taking the rest
                // as text.
                if (i >= s.size())
                    throw OvixError(QStringLiteral("Lezáratlan szöveg a kifejezésben: %1").arg(s));
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            tokens.append({Token::Text, text, 0});
        } else if (c.isDigit()) {
            const int start = i;
            while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                ++i;
            tokens.append({Token::Number, QString(), s.mid(start, i - start).toDouble()});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = i;
            while (i < s.size() &&
                   (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('.')))
                ++i;
            tokens.append({Token::Name, s.mid(start, i - start), 0});
        } else if (QStringLiteral("+-(),").contains(c)) {
            tokens.append({Token::Symbol, QString(c), 0});
            ++i;
        } else {
            throw OvixError(QStringLiteral("Ismeretlen jel a kifejezésben: %1").arg(s));
        }
    }
    tokens.append({Token::End, QString(), 0});
    return tokens;
}

// Recursive descent that evaluates as it reads; SUM reads its argument once
// per row of the scope.
class Evaluator
{
public:
    Evaluator(const QString& source, const ExpressionScope& scope)
        : m_source(source), m_tokens(Tokenize(source)), m_scope(scope)
    {
    }

    // Starts at the scope's own row; tokens left over after one full expression, as in 1 2, make
    // the whole text invalid.
    QVariant run()
    {
        const QVariant result = sum(m_scope.row);
        if (peek().kind != Token::End)
            fail();
        return result;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    bool isSymbol(const char* symbol) const
    {
        return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol);
    }
    void expect(const char* symbol)
    {
        if (!isSymbol(symbol))
            fail();
        ++m_pos;
    }
    [[noreturn]] void fail() const { throw OvixError(QStringLiteral("Hibás kifejezés: %1").arg(m_source)); }

    // Left-associative: 5 - 2 - 1 reads as (5 - 2) - 1 = 2. Two numbers add or subtract; when
    // either side is not a number, + joins their printed texts, so 'No. ' + 3 gives No. 3, and -
    // throws.
    QVariant sum(int row)
    {
        QVariant left = term(row);
        while (isSymbol("+") || isSymbol("-")) {
            const bool plus = isSymbol("+");
            ++m_pos;
            const QVariant right = term(row);
            if (IsNumberValue(left) && IsNumberValue(right))
                left = plus ? left.toDouble() + right.toDouble() : left.toDouble() - right.toDouble();
            else if (plus)
                left = ReportValueText(left, QString()) + ReportValueText(right, QString());
            else
                fail();
        }
        return left;
    }

    // Takes the token and advances before deciding, so each case carries on from the token after
    // it. Unary minus binds to one term only: -2 + 3 gives 1.
    QVariant term(int row)
    {
        const Token token = peek();
        ++m_pos;
        switch (token.kind) {
        case Token::Text:
            return token.text;
        case Token::Number:
            return token.number;
        case Token::Symbol:
            if (token.text == QLatin1String("(")) {
                const QVariant inner = sum(row);
                expect(")");
                return inner;
            }
            if (token.text == QLatin1String("-")) {
                const QVariant inner = term(row);
                return -inner.toDouble();
            }
            fail();
        case Token::Name:
            return name(token.text, row);
        case Token::End:
            break;
        }
        fail();
    }

    QVariant name(const QString& word, int row)
    {
        const QString upper = word.toUpper();
        // The parentheses are optional and must be empty. The count is never below zero: first 3
        // and last 7 give 5, and last < first gives 0.
        if (upper == QLatin1String("COUNT")) {
            if (isSymbol("(")) {
                ++m_pos;
                expect(")");
            }
            return double(qMax(0, m_scope.last - m_scope.first + 1));
        }
        if (upper == QLatin1String("SUM")) {
            expect("(");
            // Remembers where the argument starts so each row's pass can rewind to it; every pass
            // reads the same tokens, so the position ends at the argument's end either way.
            const int start = m_pos;
            double total = 0;
            // Read once even without rows, to step over the argument.
            sum(-1);
            // Each row from first to last evaluates the argument with that row's fields, and each
            // result is added as a double.
            for (int r = m_scope.first; r <= m_scope.last; ++r) {
                m_pos = start;
                total += sum(r).toDouble();
            }
            expect(")");
            return total;
        }
        // Both read a format expression and then a number expression in the current row, and
        // return text.
        if (upper == QLatin1String("FORMATNUMERIC") || upper == QLatin1String("FORMATMONEY")) {
            expect("(");
            const QString format = ReportValueText(sum(row), QString());
            expect(",");
            const double value = sum(row).toDouble();
            expect(")");
            return upper == QLatin1String("FORMATMONEY") ? FormatMoney(format, value)
                                                         : FormatFloat(format, value);
        }
        // Any other name followed by ( is an unknown function and throws.
        if (isSymbol("("))
            fail();
        // Only the part after the first dot names the field: Qry.name reads name.
        const int dot = word.indexOf(QLatin1Char('.'));
        const QString field = dot < 0 ? word : word.mid(dot + 1);
        // With no row, as in SUM's stepping pass with row -1, or with no rows, the value is null.
        if (row < 0 || !m_scope.rows)
            return {};
        return m_scope.rows->value(row, field);
    }

    QString m_source;
    QList<Token> m_tokens;
    int m_pos = 0;
    ExpressionScope m_scope;
};

} // namespace

QVariant EvaluateExpression(const QString& expression, const ExpressionScope& scope)
{
    return Evaluator(expression, scope).run();
}

// Null gives empty text whatever the format; dates and date-times use the given Qt pattern or the
// defaults.
QString ReportValueText(const QVariant& value, const QString& format, bool money)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("yyyy.MM.dd") : format);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(format.isEmpty() ? QStringLiteral("yyyy.MM.dd hh:mm:ss") : format);
    default:
        break;
    }
    if (IsNumberValue(value)) {
        if (!format.isEmpty())
            return money ? FormatMoney(format, value.toDouble()) : FormatFloat(format, value.toDouble());
        // Without a format, floating values print in the shortest form that keeps them, with a
        // decimal comma: 2.5 gives 2,5. Integers fall through to toString.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)
                .replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return value.toString();
}
