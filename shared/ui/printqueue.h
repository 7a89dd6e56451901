#pragma once

#include <QString>
#include <functional>

// Printing through the system's print service (CUPS), which Qt hands a job
// to without telling whether it took it: a queue that refuses jobs would
// look printed. Runs `print` on the printer `name` (false: the printer
// device failed) and throws OvixError "A(z) … nyomtató nem fogadta el a
// nyomtatást." when the queue does not take jobs, the device failed or the
// service refused the job.
void PrintOnQueue(const QString& name, const std::function<bool()>& print);
