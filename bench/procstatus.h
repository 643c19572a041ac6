#pragma once

#include <QByteArray>

namespace ProcStatus {

// The value of one line of /proc/self/status ("VmHWM:", "VmRSS:"...), without its key; empty when
// the line or the file is missing.
QByteArray value(const char* key);

} // namespace ProcStatus
