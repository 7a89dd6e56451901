#pragma once

#include "common/runstate.h"
#include "core/connectionlist.h"

#include <QStringList>
#include <functional>

class IniFile;

// Position and size of the main window kept under "Screen".
struct MainGeometry
{
    int left = 0;
    int top = 0;
    int width = 777;
    int height = 550;
};

// The database chooser of the start: the chosen position, labels.size() after
// "Új" (the first-run dialog has then set Beall.ConStr), or -1 when cancelled.
using ChooseDatabaseFn = std::function<int(const StartupChoices& choices, const QString& caption)>;

enum class LoadSettingsResult { Ready, Aborted };

// Reads the configuration file into the run record and the main window's
// geometry, running the chooser first when named entries exist.
LoadSettingsResult LoadSettings(const IniFile& ini, TBeall& beall, MainGeometry& geometry,
                                const ChooseDatabaseFn& chooseDatabase);
// The configuration keys only (everything after the connection choice).
void ReadSettingsKeys(const IniFile& ini, TBeall& beall, MainGeometry& geometry);
void SaveSettings(const IniFile& ini, const TBeall& beall, const MainGeometry& geometry);
