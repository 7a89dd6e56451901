#include "ui/printqueue.h"

#include "core/errors.h"

#include <cups/cups.h>
#include <cstring>

namespace {

// False for a queue the service knows and that refuses jobs. Asking also
// leaves the service's last answer a good one, so that what the job's own
// submission answers is what cupsLastError() tells afterwards.
bool TakesJobs(const QString& name)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest)
        return true;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool takes = !accepting || std::strcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return takes;
}

} // namespace

void PrintOnQueue(const QString& name, const std::function<bool()>& print)
{
    if (!TakesJobs(name) || !print() || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw OvixError(QStringLiteral("A(z) %1 nyomtató nem fogadta el a nyomtatást.").arg(name));
}
