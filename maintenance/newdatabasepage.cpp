/*
 * Lays out the new-database page: a row with the labelled name box and buttons for the two given
 * actions, above a script editor that takes all the remaining height.
 */
#include "newdatabasepage.h"

#include "updwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

NewDatabasePage::NewDatabasePage(QAction* initialise, QAction* create, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsUjAdatbazis"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("eUjAdatbazis"));
    auto* label = new QLabel(QStringLiteral("Új adatbázis neve"), this);
    label->setBuddy(m_name);
    row->addWidget(label);
    row->addWidget(m_name);
    row->addWidget(ActionButton(initialise, this));
    row->addWidget(ActionButton(create, this));
    layout->addLayout(row);
    m_editor = NewScriptEditor("mUjAdatbazis", this);
    // Stretch factor 1 gives the editor every pixel the row leaves free.
    layout->addWidget(m_editor, 1);
}

QString NewDatabasePage::databaseName() const
{
    // The name is returned exactly as typed, untrimmed; the creation script and the database box
    // are both filled from this text.
    return m_name->text();
}
