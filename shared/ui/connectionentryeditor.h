#pragma once

#include "ui/connectionrows.h"

class QWidget;

#include <QString>
#include <QStringList>

// The window's name, caption and the captions of its boxes: display name,
// database, host, port, user, password.
struct ConnectionEditorTexts
{
    QString objectName;
    QString caption;
    QStringList labels;
};

// The front desk's entry editor "Tárhely" (window Tfrm_Adatbazis_Szerkeszt).
ConnectionEditorTexts DeskConnectionEditorTexts();

// The entry editor of a connection list. True with the edited row on OK;
// the row is left unchanged otherwise.
bool EditConnectionRow(ConnectionRow& row, QWidget* owner = nullptr,
                       const ConnectionEditorTexts& texts = DeskConnectionEditorTexts());
