/*
 * Writes time-stamped log lines to standard output through one shared stream, and words document
 * counts for those lines.
 */
#include "feederlog.h"

#include <QTextStream>
#include <QTime>

void feederLog(const QString& line)
{
    static QTextStream out(stdout);
    out << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) << ' ' << line << '\n';
    out.flush();
}

QString documentCount(int count)
{
    return count == 1 ? QStringLiteral("1 document") : QStringLiteral("%1 documents").arg(count);
}
