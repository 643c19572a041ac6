/*
 * Reads one field of the process's own /proc/self/status by scanning its lines for a key prefix.
 */
#include "procstatus.h"

#include <QFile>
#include <QList>

namespace ProcStatus {

QByteArray value(const char* key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).simplified();
    return QByteArray();
}

} // namespace ProcStatus
