#pragma once

class QWidget;

// The definition editor "CSV Export beállítások": key -1 creates a new
// definition. Returns the stored key, or -1 when cancelled.
int EditDataExport(QWidget* owner, int key);
