/*
 * Builds the desk window for a test: the database is stocked through its own "setup" connection,
 * then the fixture is made before the main window.
 */
#include "support/deskwindow.h"

#include "support/dialogscript.h"

#include <QTabBar>
#include <QTest>

DeskWindow::DeskWindow(const std::function<void(QSqlDatabase)>& fill, int pageIndex)
{
    fill(tdb.connect(QStringLiteral("setup")));
    fixture = std::make_unique<DeskFixture>(tdb.name());
    window = std::make_unique<MainWindow>();
    window->resize(1024, 740);
    // Shortcuts reach only the active window.
    if (!ShowActive(window.get()))
        qWarning("the main window is not active: its shortcuts will not fire");
    // The page is chosen through the tab bar named TabControl1.
    window->findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(pageIndex);
}

void Scan(QLineEdit* box, const QString& code)
{
    TypeInto(box, code);
    QTest::keyClick(box, Qt::Key_Return);
}
