#pragma once

#include <QDate>
#include <QString>

class QWidget;

// Reports of the desk; guestKey -1 means every guest.
void PrintPassList(QWidget* owner, int guestKey);
void PrintUsage(QWidget* owner, int guestKey, const QDate& first, const QDate& last);
void PrintUsageSummary(QWidget* owner, int guestKey, const QDate& first, const QDate& last);
void PrintUsageByGuest(QWidget* owner, int ticketTypeKey, const QDate& first, const QDate& last);
// side 0 front, 1 back; guestKey -1 every guest.
void PrintCards(QWidget* owner, int guestKey, int side);
void PrintPassPictures(QWidget* owner, const QString& pictureFile);
