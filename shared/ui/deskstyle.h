#pragma once

#include <QProxyStyle>

// The platform's style with the programs' own touches: password boxes show
// asterisks, as the desks' staff know them.
class DeskStyle : public QProxyStyle
{
    Q_OBJECT

public:
    DeskStyle() = default;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
