#pragma once

#include "core/tlssettings.h"

#include <QString>

// The check a TLS connection makes before the client library sends any
// credential: a connection of its own reads the server's greeting, asks for
// TLS and checks the certificate the server shows as `tls` requires (its
// CA, and the host name when asked), then closes without logging in.
// Returns the SHA-1 fingerprint of that certificate (hex pairs with colons),
// to which the real connection is then pinned. Throws SqlError with a
// Hungarian message that says what failed: the server cannot be reached,
// offers no TLS, or shows a certificate that does not verify. Each step
// waits at most the desk's connect time-out.
QString CheckServerTls(const QString& host, int port, const TlsSettings& tls, int timeoutMs = 30000);
