/*
 * Builds a guest's photo file path from the configured pictures folder and the zero-padded key.
 */
#include "common/guestphoto.h"

#include "common/runstate.h"

QString GuestPhotoPath(int guestKey)
{
    return Beall().Pictures + QLatin1Char('/') + QStringLiteral("%1").arg(guestKey, 5, 10, QLatin1Char('0')) +
           QStringLiteral(".jpg");
}
