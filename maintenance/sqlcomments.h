#pragma once

#include <QStringList>

// The script without its comments, for the editor that shows a shipped
// script to the administrator: "-- " and "#" to the end of the line and
// "/* */" blocks go, text in quotes and executable "/*! */" blocks stay.
// Lines left empty by a comment disappear, and runs of empty lines become
// one.
QStringList StripSqlComments(const QStringList& lines);
