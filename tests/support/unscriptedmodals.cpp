// Linked into every test that shows widgets.
#include "ui/execdialog.h"
#include "ui/messageboxes.h"

#include <QDialog>

namespace {
// No test may wait for a person: a dialog or message box that a test did not
// script is cancelled at once, with a warning, instead of hanging the run.
[[maybe_unused]] const bool kNoUnscriptedModals = [] {
    ExecDialogSeam().replace([](QDialog* d) {
        qWarning("unscripted dialog %s cancelled", qPrintable(d->objectName()));
        d->reject();
        return int(QDialog::Rejected);
    });
    MessageBoxSeam().replace([](const MessageBoxRecord& box) {
        qWarning("unscripted message box: %s", qPrintable(box.text));
        return false;
    });
    return true;
}();
} // namespace
