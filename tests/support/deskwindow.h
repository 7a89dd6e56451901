#pragma once

#include "desk/deskdocuments.h"
#include "desk/mainwindow.h"
#include "support/deskfixture.h"
#include "support/testdb.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <functional>
#include <memory>

// The real main window, shown and active on one of its pages, over a test
// database of its own that `fill` stocks first; message boxes, sounds and
// desk documents are recorded.
struct DeskWindow
{
    DeskWindow(const std::function<void(QSqlDatabase)>& fill, int pageIndex);

    TestDatabase tdb;
    std::unique_ptr<DeskFixture> fixture;
    ScriptedMessageBoxes boxes;
    RecordedSounds sounds;
    RecordedDeskDocuments docs;
    std::unique_ptr<MainWindow> window;
};

// A card reader: the code's characters, then Enter.
void Scan(QLineEdit* box, const QString& code);
