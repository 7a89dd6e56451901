#pragma once

#include <QWidget>

class QAction;
class QLineEdit;

// The page "Egyebek": the configuration file's place, opened or deleted, and
// the dump of the database.
class OtherPage : public QWidget
{
    Q_OBJECT

public:
    OtherPage(QAction* dump, QWidget* parent = nullptr);

private:
    void openIni();
    void deleteIni();

    QLineEdit* m_iniPath;
};
