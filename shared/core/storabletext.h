#pragma once

#include <QString>

// Texts the system stores in single-byte code pages: the database's latin2
// columns and the Windows-1250 configuration file. A character the code page
// lacks would come back as '?' without a word from the server or the file,
// so every write of typed or imported text checks first.

// The first character (a whole code point) the code page lacks, or empty
// text when the code page holds all of the text.
QString FirstCharOutsideLatin2(const QString& text);
QString FirstCharOutsideCp1250(const QString& text);

// The character as the operator is told of it: „õ”, with its code point when
// it is outside the Basic Multilingual Plane or not printable („😀” U+1F600).
QString DescribeChar(const QString& character);

// Throws OvixError naming the field and the character when the database
// cannot store the text unchanged.
void RequireStorableText(const QString& text, const QString& fieldLabel);
// The same for a value kept in the configuration file.
void RequireConfigurableText(const QString& text, const QString& fieldLabel);
