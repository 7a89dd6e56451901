#pragma once

#include <QString>
#include <functional>

class QObject;

// Fetches the address into the file, blocking the caller (with a local event
// loop) for at most `timeoutMs`. True only on a complete, successful transfer;
// the file is written only then. Never throws.
bool DownloadFile(const QString& url, const QString& localFile, int timeoutMs = 10000);

// The same without blocking: returns at once, and `done` runs later on the
// calling thread's event loop with the result, at the latest after
// `timeoutMs` (a server that never answers counts as a failure). When
// `context` is destroyed first the transfer is dropped and `done` never runs.
void StartDownload(const QString& url, const QString& localFile, int timeoutMs, QObject* context,
                   std::function<void(bool)> done);
