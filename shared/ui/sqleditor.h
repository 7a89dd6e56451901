#pragma once

#include <QColor>
#include <QStringList>

class QsciScintilla;

// The SQL editor of both programs: MySQL colouring (comments green, numbers
// blue, string literals red), 10-point Courier New, line numbers in the
// gutter, and the line holding the caret tinted with `caretLine`.
void SetUpSqlEditor(QsciScintilla* editor, const QColor& caretLine, int gutterDigits = 4);

// The text the operator has selected, empty text when nothing is. Asked of
// the editor itself: hasSelectedText() and selectedText() answer from a flag
// kept since the last repaint, so right after typing over a selection they
// still report the old one.
QString SelectedEditorText(const QsciScintilla* editor);

// The editor's lines without their line ends.
QStringList EditorLines(const QsciScintilla* editor);
void SetEditorLines(QsciScintilla* editor, const QStringList& lines);
