/*
 * Turns a table source into delimited lines and sends them to a device, a file or a string.
 * ForEachLine drives every output: it takes the header line (or an empty one), then asks proceed
 * before each row and takes that row's record line. The line builders join Item pieces, and
 * ValueText picks each value's text by field kind and options.
 */
#include "writers/delimitedtext.h"

#include "core/codec.h"
#include "core/errors.h"
#include "core/sqltext.h"
#include "writers/savefile.h"

#include <QIODevice>

namespace {

// Blob fields are written as BLOB, and so are memo fields when multiline is off. plainValues skips
// EscapeLine; otherwise a memo's delimiters become commas, so its text stays one item.
QString ValueText(const QVariant& value, FieldKind kind, const DelimitedOptions& options)
{
    const QString blob = QStringLiteral("BLOB");
    if (kind == FieldKind::Blob || (kind == FieldKind::Memo && !options.multiline))
        return blob;
    if (options.plainValues)
        return FieldText(value);
    QString text = EscapeLine(FieldText(value));
    if (kind == FieldKind::Memo)
        text.replace(options.delimiter, QLatin1Char(','));
    return text;
}

QString Item(const QString& text, const DelimitedOptions& options)
{
    // Each item ends with the delimiter: with qualifier " and delimiter ; the text abc becomes
    // "abc";.
    return options.qualifier + text + options.qualifier + options.delimiter;
}

int ForEachLine(const TableSource& source, const DelimitedOptions& options, const DelimitedProceed& proceed,
                const std::function<void(const QString&)>& take)
{
    // The first line is always taken, so with header off the output starts with an empty line; the
    // returned count covers record lines only.
    take(options.header ? DelimitedHeaderLine(source, options) : QString());
    int written = 0;
    for (int row = 0; row < source.rowCount(); ++row) {
        if (proceed && !proceed(row))
            break;
        take(DelimitedRecordLine(source, row, options));
        ++written;
    }
    return written;
}

} // namespace

QString DelimitedHeaderLine(const TableSource& source, const DelimitedOptions& options)
{
    const QList<SourceField> fields = source.fields();
    QString line;
    // options.fields index the list returned by fields(), so each must be a valid position in it.
    for (int f : options.fields)
        line += Item(options.fieldNames ? fields[f].name : fields[f].caption, options);
    return line;
}

QString DelimitedRecordLine(const TableSource& source, int row, const DelimitedOptions& options)
{
    const QList<SourceField> fields = source.fields();
    QString line;
    for (int f : options.fields)
        line += Item(ValueText(source.value(row, f), fields[f].kind, options), options);
    // Drops the final delimiter, so "a";"b"; becomes "a";"b".
    if (!options.closedRecords)
        line.chop(1);
    return line;
}

int WriteDelimited(const TableSource& source, QIODevice& device, const DelimitedOptions& options,
                   const DelimitedProceed& proceed)
{
    return ForEachLine(source, options, proceed, [&device](const QString& line) {
        const QByteArray bytes = ToCp1250(line) + "\r\n";
        if (device.write(bytes) != bytes.size())
            throw OvixError(device.errorString());
    });
}

int SaveDelimitedFile(const QString& fileName, const TableSource& source, const DelimitedOptions& options,
                      const DelimitedProceed& proceed)
{
    int written = 0;
    SaveWholeFile(fileName,
                  [&](QIODevice& file) { written = WriteDelimited(source, file, options, proceed); });
    return written;
}

QString DelimitedText(const TableSource& source, const DelimitedOptions& options,
                      const DelimitedProceed& proceed)
{
    // The text stays Unicode; only WriteDelimited converts to Windows-1250.
    QString text;
    ForEachLine(source, options, proceed,
                [&text](const QString& line) { text += line + QLatin1String("\r\n"); });
    return text;
}
