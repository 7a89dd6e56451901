// Writes the demo database's connection entry into a configuration file, the
// way the first-run dialog stores it, unless the file already offers one.
#include "core/connectionlist.h"
#include "core/inifile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: ovix-demo-config INI-FILE CONNECTION-ENTRY\n";
        return 2;
    }
    const IniFile ini(args[1]);
    if (ReadStartupChoices(ini).entries.contains(args[2]))
        return 0;
    return StoreNewConnection(ini, args[2]) > 0 ? 0 : 1;
}
