#pragma once

#include <QString>

class DataSet;
class DataGrid;
class QWidget;

// The export window over a data set (empty file name: it proposes one).
void ExportDataSet(QWidget* owner, DataSet& data, const QString& fileName);
void ExportGridHtml(QWidget* owner, DataGrid* grid, const QString& title, const QString& subtitle);
void ShowDataExports(QWidget* owner);
