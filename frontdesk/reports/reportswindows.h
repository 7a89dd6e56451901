#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

// The period dialog "Időszak megadása": true on OK with both dates handed
// back; otherwise the dates stay. An empty title keeps the default.
bool AskPeriod(QWidget* owner, QDate& first, QDate& last, const QString& title = QString());
// The date dialog "Dátum megadása": true on OK with the picked date.
bool AskDate(QWidget* owner, QDate& date, const QString& title = QString());

// Reports of the desk; guestKey -1 means every guest.
void PrintPassList(QWidget* owner, int guestKey);
void PrintUsage(QWidget* owner, int guestKey, const QDate& first, const QDate& last);
void PrintUsageSummary(QWidget* owner, int guestKey, const QDate& first, const QDate& last);
void PrintUsageByGuest(QWidget* owner, int ticketTypeKey, const QDate& first, const QDate& last);
// side 0 front, 1 back; guestKey -1 every guest.
void PrintCards(QWidget* owner, int guestKey, int side);
void PrintPassPictures(QWidget* owner, const QString& pictureFile);
// The till history "Kasszatörténet" of the period.
void PrintCashReport(QWidget* owner, const QDate& first, const QDate& last);
// The traffic log's rows of its query within the period.
void PrintTrafficLog(QWidget* owner, const QStringList& sql, const QDate& first, const QDate& last);
// The notes of one guest, to the target the operator picks.
void PrintGuestNotes(QWidget* owner, int guestKey);
