#include "salepage.h"

SalePage::SalePage(const QHash<QString, QAction*>&, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("p02"));
}

void SalePage::layoutColumns() {}

void SalePage::startWithCard(const QString&) {}

void SalePage::newCashSaleOrder() {}

void SalePage::refresh() {}
