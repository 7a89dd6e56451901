#pragma once

#include <QWidget>

// The page "Új program": where to get a database server, and whom to ask.
class NewProgramPage : public QWidget
{
    Q_OBJECT

public:
    explicit NewProgramPage(QWidget* parent = nullptr);
};
