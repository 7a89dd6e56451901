/*
 * Default date cell: the value's FieldText, written as a label.
 */
#include "writers/sheetfile.h"

#include "writers/tablesource.h"

void SheetFile::writeDate(int row, int col, TCellAttributes attributes, const QVariant& value)
{
    writeLabel(row, col, attributes, FieldText(value));
}
