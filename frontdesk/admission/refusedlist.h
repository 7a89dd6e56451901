#pragma once

#include <QString>

class QWidget;

// "Visszautasított belépések": the admissions made without the server that
// the server refused when they were booked afterwards, from the journal's
// connection `journalConnection`, oldest first. Kept for good: the operator
// settles them with the guest (a sale, a pass corrected by hand).
void ShowRefusedAdmissions(const QString& journalConnection, int fontSize, QWidget* owner);
