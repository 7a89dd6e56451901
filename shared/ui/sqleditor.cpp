/*
 * Sets up a QScintilla editor for SQL and moves text in and out of it. SetUpSqlEditor is called
 * once per editor; the other three functions read the selection or the lines from the editor's own
 * text, or replace that text.
 */
#include "ui/sqleditor.h"

#include <QFont>
#include <QRegularExpression>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

void SetUpSqlEditor(QsciScintilla* editor, const QColor& caretLine, int gutterDigits)
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);

    // The lexer is parented to the editor, so it lives exactly as long as the editor does.
    auto* lexer = new QsciLexerSQL(editor);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    const QColor green(0, 128, 0);
    for (int style : {QsciLexerSQL::Comment, QsciLexerSQL::CommentLine, QsciLexerSQL::CommentDoc,
                      QsciLexerSQL::CommentLineHash, QsciLexerSQL::PlusComment})
        lexer->setColor(green, style);
    lexer->setColor(Qt::blue, QsciLexerSQL::Number);
    for (int style : {QsciLexerSQL::SingleQuotedString, QsciLexerSQL::DoubleQuotedString})
        lexer->setColor(Qt::red, style);
    lexer->setColor(Qt::darkBlue, QsciLexerSQL::Keyword);
    editor->setLexer(lexer);

    editor->setFont(font);
    editor->setMarginsFont(font);
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginLineNumbers(0, true);
    // The gutter is sized by a sample string. With the default of 4 digits that string is "9999 ",
    // so line numbers up to 9999 fit.
    editor->setMarginWidth(0, QString(gutterDigits, QLatin1Char('9')) + QLatin1Char(' '));
    editor->setCaretLineVisible(true);
    editor->setCaretLineBackgroundColor(caretLine);
    editor->setEolMode(QsciScintilla::EolUnix);
    editor->setUtf8(true);
}

QString SelectedEditorText(const QsciScintilla* editor)
{
    const auto start = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART));
    const auto end = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND));
    // An empty selection has start equal to end, and that case gives an empty string.
    return start < end ? editor->text(start, end) : QString();
}

QStringList EditorLines(const QsciScintilla* editor)
{
    // "\r\n" is listed first so that a Windows line end counts as one break. "a\r\nb" gives ["a",
    // "b"], and text that ends in a line end gives a trailing empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return editor->text().split(lineEnd);
}

void SetEditorLines(QsciScintilla* editor, const QStringList& lines)
{
    // The lines are joined with "\n" to match the Unix end-of-line mode that SetUpSqlEditor sets.
    editor->setText(lines.join(QLatin1Char('\n')));
}
