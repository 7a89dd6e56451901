/*
 * Fills a menu or tool bar from a list of action names, and holds the guest grid's list of names.
 */
#include "desk/actionlayout.h"

#include <QAction>
#include <QWidget>

void AddNamedActions(QWidget* target, const QHash<QString, QAction*>& actions, const QStringList& names)
{
    bool separatorPending = false;
    for (const QString& name : names) {
        if (name == QLatin1String("-")) {
            // A separator becomes pending only once the target already has actions, so a leading
            // dash is dropped and repeated dashes collapse into one.
            separatorPending = !target->actions().isEmpty();
            continue;
        }
        QAction* action = actions.value(name);
        if (!action)
            continue;
        // The separator is added only when a real action follows, so a trailing one never appears.
        if (separatorPending) {
            auto* separator = new QAction(target);
            separator->setSeparator(true);
            target->addAction(separator);
            separatorPending = false;
        }
        target->addAction(action);
    }
}

QStringList GuestGridMenuActionNames()
{
    return {QStringLiteral("aUj"),      QStringLiteral("aSzerkeszt"), QStringLiteral("aTorol"),
            QStringLiteral("-"),        QStringLiteral("aNyomtat"),   QStringLiteral("-"),
            QStringLiteral("aExcelbe"), QStringLiteral("aHtml")};
}
