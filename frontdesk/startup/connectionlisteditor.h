#pragma once

class QWidget;

// The connection list editor "Tárhelyek" (window Tfrm_Adatbazis). The file's
// connection list is rewritten in the editor's order when it closes, also
// when nothing changed; the open connection of the program is not touched.
void EditConnectionList(QWidget* owner = nullptr);
