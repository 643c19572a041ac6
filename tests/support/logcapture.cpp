#include "support/logcapture.h"

#include <mutex>

namespace {
// A standard mutex rather than QMutex: ThreadSanitizer sees its ordering (Qt is not instrumented).
std::mutex lock;
QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::lock_guard<std::mutex> locker(lock);
    captured.append(message);
}
}

LogCapture::LogCapture()
{
    clear();
    m_previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
}

QStringList LogCapture::messages() const
{
    std::lock_guard<std::mutex> locker(lock);
    // A copy of its own: a list shared with the capturing threads would be detached outside the lock.
    QStringList copy;
    copy.reserve(captured.size());
    for (const QString& message : captured)
        copy.append(message);
    return copy;
}

bool LogCapture::contains(const QString& message) const
{
    return count(message) > 0;
}

int LogCapture::count(const QString& message) const
{
    std::lock_guard<std::mutex> locker(lock);
    return captured.count(message);
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> locker(lock);
    captured.clear();
}
