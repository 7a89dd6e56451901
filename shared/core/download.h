#pragma once

#include <QString>

// Fetches the address into the file, blocking the caller (with a local event
// loop) for at most `timeoutMs`. True only on a complete, successful transfer;
// the file is written only then. Never throws.
bool DownloadFile(const QString& url, const QString& localFile, int timeoutMs = 10000);
