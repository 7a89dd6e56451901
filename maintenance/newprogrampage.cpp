/*
 * Builds a fixed information page: two buttons that open database server home pages, help and
 * internet groups with fixed text, and a read-only, one-row table of installation partners.
 * Nothing on the page changes after construction, and it holds no state of its own.
 */
#include "newprogrampage.h"

#include "ui/dialogseams.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

NewProgramPage::NewProgramPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsUjProgram"));
    auto* layout = new QVBoxLayout(this);

    auto* servers = new QGroupBox(QStringLiteral("Még nem rendelkezem MySQL adatbázis kezelővel"), this);
    auto* serverRow = new QHBoxLayout(servers);
    // Each pair gives a button's caption, which is also the domain its address is built from, and
    // its object name, so both buttons are made the same way.
    for (const auto& [domain, name] : {std::pair{QStringLiteral("www.mysql.com"), "bMysql"},
                                       std::pair{QStringLiteral("mariadb.org"), "bMariadb"}}) {
        auto* button = new QPushButton(domain, servers);
        button->setObjectName(QString::fromLatin1(name));
        // The address is captured by value, so each click handler keeps its own copy after the
        // loop variables are gone.
        const QString url = QStringLiteral("https://") + domain;
        connect(button, &QPushButton::clicked, this, [url] { OpenUrl(url); });
        serverRow->addWidget(button);
    }
    auto* picture = new QLabel(servers);
    // A standard style icon drawn at 32 by 32 pixels serves as the picture, so no image file is
    // needed.
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    serverRow->addWidget(picture);
    serverRow->addStretch(1);
    layout->addWidget(servers);

    auto* help = new QGroupBox(QStringLiteral("Segítség"), this);
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->addWidget(new QLabel(
        QStringLiteral("Telepítéshez munkaidőben telefonos segítséget nyújtunk: +36 1 000 0000"), help));
    layout->addWidget(help);

    auto* internet = new QGroupBox(QStringLiteral("Internet"), this);
    auto* internetLayout = new QVBoxLayout(internet);
    internetLayout->addWidget(
        new QLabel(QStringLiteral("Programom az Interneten keresztül szeretném használni\n"
                                  "(Tárhely szükséges)\n+36 1 000 0000"),
                   internet));
    layout->addWidget(internet);

    auto* partners = new QGroupBox(QStringLiteral("Helyszíni telepítés (szükség szerint)"), this);
    auto* partnerLayout = new QVBoxLayout(partners);
    // One row and three columns, matching the three header labels and the three items set just
    // below.
    auto* table = new QTableWidget(1, 3, partners);
    table->setObjectName(QStringLiteral("sgPartnerek"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Cég"), QStringLiteral("Megye"), QStringLiteral("Telefon")});
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Ovix Kft.")));
    table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Budapest")));
    table->setItem(0, 2, new QTableWidgetItem(QStringLiteral("+36 1 000 0000")));
    // With no edit triggers the cells can be selected but never edited.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column stretches to the table's width and the row numbers are hidden, since the
    // single row needs none.
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    partnerLayout->addWidget(table);
    // Stretch factor 1 gives the partner table the height the three groups above leave free.
    layout->addWidget(partners, 1);
}
