#pragma once

#include <QObject>

// Turns every mouse-wheel turn into an Up or Down key press for the focused
// control, so one notch moves one row in any grid or list.
class WheelToArrowFilter : public QObject
{
    Q_OBJECT

public:
    explicit WheelToArrowFilter(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
