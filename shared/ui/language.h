#pragma once

class QTranslator;

// Both programs speak Hungarian whatever the machine's language: Qt's own
// texts (Igen/Nem, the file dialogs, the text boxes' menus, the calendar,
// the print preview) come from Qt's Hungarian translation, and every widget
// that formats by locale uses Hungarian conventions. Called before the first
// window. False when Qt's translation file is not installed; the texts then
// stay English and nothing else changes.
bool UseHungarian();

// The Hungarian texts of the SQL editor's own context menu, which Qt's
// translation does not cover. Installed by UseHungarian.
QTranslator* NewEditorMenuTranslator();
