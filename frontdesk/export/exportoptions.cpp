/*
 * Decides what the export windows need without any widgets. It maps a file name's ending to the
 * kind of writer, builds the proposed file names and the save dialog's filter, and turns
 * radio-group positions into delimiter and qualifier characters. No function keeps state, so they
 * can be called in any order.
 */
#include "export/exportoptions.h"

#include "core/cardcode.h"

#include <QDir>
#include <QFileInfo>

ExportFileKind ExportFileKindOf(const QString& fileName)
{
    // The suffix is taken after the last dot and upper-cased, so "Lista.XlSx" is a Worksheet and
    // "a.tar.csv" gives "CSV". A name without a dot gives an empty suffix and falls through to
    // Delimited.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    if (suffix == QLatin1String("XLS") || suffix == QLatin1String("XLSX"))
        return ExportFileKind::Worksheet;
    if (suffix == QLatin1String("XML"))
        return ExportFileKind::Refused;
    return ExportFileKind::Delimited;
}

QString ProposedExportFileName(const QString& documentsFolder, const QString& homeFolder)
{
    // A folder that does not exist (no documents folder was ever made) would
    // only make the export fail.
    const QString folder = QFileInfo(documentsFolder).isDir() ? documentsFolder : homeFolder;
    return QDir(folder).filePath(QStringLiteral("File001.csv"));
}

QString ExportFileFilter()
{
    return QStringLiteral("Excel munkafüzet (*.xlsx);;Excel munkalap (*.xls);;Excelbarát XML (*.xml);;"
                          "CSV állományok (*.csv);;Text állományok (*.txt);;Minden állomány (*)");
}

QChar DelimiterOf(int item)
{
    static const QList<QChar> delimiters{QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(','),
                                         QLatin1Char('|')};
    // An item outside 0..3, such as -1 or 4, falls back to ";".
    return delimiters.value(item, delimiters.first());
}

QString QualifierOf(int item)
{
    static const QStringList qualifiers{QStringLiteral("\""), QStringLiteral("'"), QString()};
    // An index outside the list returns an empty string, the same as item 2, "none".
    return qualifiers.value(item);
}

DelimitedOptions ClipboardOptions(DelimitedOptions options)
{
    options.delimiter = QLatin1Char('\t');
    options.qualifier.clear();
    return options;
}

QString ProposedHtmlFileName(const QString& htmlDir, const QString& dataDir, const QString& title)
{
    // An empty HtmlDir means no earlier HTML export, so the data folder is proposed.
    const QString folder = htmlDir.isEmpty() ? dataDir : htmlDir;
    return QDir(folder).filePath(SafeFileName(title) + QStringLiteral(".htm"));
}

QString FolderOfFile(const QString& fileName)
{
    // A relative name is resolved against the current directory, and the file name itself is
    // dropped.
    return QFileInfo(fileName).absolutePath();
}
