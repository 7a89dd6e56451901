/*
 * Sets up the shared connection list window for maintenance. It has five columns, its own editor
 * texts and test connection name, a shown position and editor keys, but not the edit-and-delete
 * flag the desk sets. EditConnectionListUpd reads the rows strictly, runs the window modally and
 * writes its rows back.
 */
#include "connectionlistwindow.h"

#include "core/inifile.h"
#include "ui/connectionlistwindow.h"

namespace {

const QString kTestConnection = QStringLiteral("frm_AdatbazisUpd_teszt");

QList<ConnectionColumnCaption> Columns()
{
    return {{ConnectionColumn::Adatbazisnev, QStringLiteral("megjelenített név")},
            {ConnectionColumn::Adatbazis, QStringLiteral("MySQL adatbázis")},
            {ConnectionColumn::Kiszolgalo, QStringLiteral("kiszolgáló")},
            {ConnectionColumn::Port, QStringLiteral("port")},
            {ConnectionColumn::Felhasznalo, QStringLiteral("MySQL felhasználó")}};
}

ConnectionEditorTexts EditorTexts()
{
    // The window name and caption of the entry editor, then six field labels in the field order,
    // ending with the password.
    return {QStringLiteral("Tfrm_AdatbazisUpd_Szerkeszt"),
            QStringLiteral("Adatbázis"),
            {QStringLiteral("megjelenített név"), QStringLiteral("MySQL adatbázis"),
             QStringLiteral("kiszolgáló"), QStringLiteral("port"), QStringLiteral("MySQL felhasználó"),
             QStringLiteral("MySQL jelszó")}};
}

ConnectionListOptions Options()
{
    ConnectionListOptions options;
    options.objectName = QStringLiteral("Tfrm_AdatbazisUpd");
    options.caption = QStringLiteral("Adatbázisok");
    options.columns = Columns();
    // Five fractions, one per column, summing to 1.00.
    options.columnFractions = {0.33, 0.19, 0.19, 0.11, 0.18};
    options.size = QSize(600, 300);
    options.editorTexts = EditorTexts();
    options.testConnection = kTestConnection;
    options.showsPosition = true;
    options.editorKeys = true;
    return options;
}

} // namespace

void EditConnectionListUpd(QWidget* owner)
{
    const IniFile ini = Ini();
    // Strict port reading throws before the window exists, so the file is not written.
    ConnectionListWindow window(Options(), ReadConnectionRows(ini, PortReading::Strict), owner);
    window.runModal();
    // Runs after the window has closed, however it was closed.
    WriteConnectionRows(ini, window.rows());
}
