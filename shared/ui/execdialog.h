#pragma once

#include "ui/seam.h"

class QDialog;

// Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
// Every modal window of the programs is shown through this, so a test can
// fill in and close a dialog without an event loop of its own.
int ExecDialog(QDialog* dialog);

// For tests: the replacement gets the dialog before it would be shown and
// returns the result the caller sees.
Seam<int(QDialog*)>& ExecDialogSeam();
