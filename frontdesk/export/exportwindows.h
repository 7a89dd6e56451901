#pragma once

#include <QString>

class DataSet;
class DataGrid;
class QWidget;

// "Határolt szöveg export" over a data set (empty file name: it proposes one
// in the documents folder).
void ExportDataSet(QWidget* owner, DataSet& data, const QString& fileName);
// "HTML export" of what a grid shows, under a title and a subtitle.
void ExportGridHtml(QWidget* owner, DataGrid* grid, const QString& title, const QString& subtitle);
// "Adatexport": the saved data-export definitions.
void ShowDataExports(QWidget* owner);
