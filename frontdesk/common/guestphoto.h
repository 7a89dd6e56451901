#pragma once

#include <QString>

// The guest's photo file: the pictures folder, "/", the key padded with "0"
// to five digits, ".jpg" (guest 42: 00042.jpg).
QString GuestPhotoPath(int guestKey);
