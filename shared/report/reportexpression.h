#pragma once

#include <QString>
#include <QVariant>

class ReportRows;

// Where an expression is evaluated: the row its fields read, and the rows
// its SUM and COUNT run over (first to last, inclusive; none when last <
// first).
struct ExpressionScope
{
    const ReportRows* rows = nullptr;
    int row = -1;
    int first = 0;
    int last = -1;
};

// Report expressions: 'quoted text', numbers, fields (Qry.name or name), "+"
// (adds numbers, joins anything else as text), "-" on numbers, parentheses,
// SUM(expression), COUNT, FORMATNUMERIC(format, number), FORMATMONEY(format,
// amount) (core/numberformat.h: fillér kept). Throws OvixError on text that
// is not an expression.
QVariant EvaluateExpression(const QString& expression, const ExpressionScope& scope);

// A value as the report prints it: numbers in the display format when one is
// given, dates and times in the Qt pattern given (else "yyyy.MM.dd" and
// "yyyy.MM.dd hh:mm:ss"), null as empty text; money keeps its fillér.
QString ReportValueText(const QVariant& value, const QString& format, bool money = false);
