/*
 * Schedules heap trims from document arrivals. The first document starts a single-shot timer, its
 * timeout sets a pending flag under the mutex, and the worker thread started in the constructor
 * runs the trim with the lock released.
 */
#include "app/memorytrimmer.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <pthread.h>

MemoryTrimmer::MemoryTrimmer(int intervalMs, Trim trim, QObject* parent)
    : QObject(parent)
    , m_trim(trim ? std::move(trim) : Trim([] {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &MemoryTrimmer::requestTrim);
    m_worker = std::thread(&MemoryTrimmer::run, this);
}

MemoryTrimmer::~MemoryTrimmer()
{
    m_timer.stop();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

void MemoryTrimmer::documentArrived()
{
    // Not restarted: a steady stream of documents still gets its trim every interval.
    if (!m_timer.isActive())
        m_timer.start();
}

void MemoryTrimmer::requestTrim()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = true;
    }
    m_wake.notify_one();
}

void MemoryTrimmer::run()
{
    pthread_setname_np(pthread_self(), "memory trim");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        // Stopping is checked before pending, so a trim requested during shutdown is dropped.
        if (m_stopping)
            return;
        m_pending = false;
        // Unlocked while trimming, so requestTrim never waits for a trim, and requests made
        // meanwhile collapse into one pending flag.
        lock.unlock();
        m_trim();
        lock.lock();
    }
}
