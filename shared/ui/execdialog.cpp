/*
 * Routes each modal dialog run through a replaceable seam whose default simply calls exec.
 */
#include "ui/execdialog.h"

#include <QDialog>

Seam<int(QDialog*)>& ExecDialogSeam()
{
    static Seam<int(QDialog*)> seam([](QDialog* dialog) { return dialog->exec(); });
    return seam;
}

int ExecDialog(QDialog* dialog)
{
    return ExecDialogSeam()(dialog);
}
