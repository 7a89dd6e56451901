#pragma once

#include "core/scriptrunner.h"

#include <QStringList>

// Collects the error list of a script run, going on after every error as the
// maintenance tool does.
class ScriptErrors : public ScriptObserver
{
public:
    void started(int) override {}
    void lineReached(int) override {}
    bool statementFailed(int index, const QString& message) override
    {
        errors << ScriptErrorText(index, message);
        return true;
    }
    void finished() override {}

    QStringList errors;
};
