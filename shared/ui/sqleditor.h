#pragma once

#include <QColor>
#include <QStringList>

class QsciScintilla;

// The SQL editor of both programs: MySQL colouring (comments green, numbers
// blue, string literals red), 10-point Courier New, line numbers in the
// gutter, and the line holding the caret tinted with `caretLine`.
void SetUpSqlEditor(QsciScintilla* editor, const QColor& caretLine, int gutterDigits = 4);

// The editor's lines without their line ends.
QStringList EditorLines(const QsciScintilla* editor);
void SetEditorLines(QsciScintilla* editor, const QStringList& lines);
