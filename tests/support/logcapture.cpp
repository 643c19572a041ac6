#include "support/logcapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex lock;
QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker locker(&lock);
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
    QMutexLocker locker(&lock);
    return captured;
}

bool LogCapture::contains(const QString& message) const
{
    return count(message) > 0;
}

int LogCapture::count(const QString& message) const
{
    QMutexLocker locker(&lock);
    return captured.count(message);
}

void LogCapture::clear()
{
    QMutexLocker locker(&lock);
    captured.clear();
}
