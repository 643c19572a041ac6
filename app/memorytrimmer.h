#pragma once

#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Each document churns megabytes of rows and delegates, and glibc keeps the freed pages resident
// up to the heap's highest mark so far: they are given back some time after documents come, at
// most once per interval and never while no document comes. The trim itself (several ms) runs on
// a worker thread of its own so that the drawing thread does not wait for it.
class MemoryTrimmer : public QObject
{
    Q_OBJECT

public:
    using Trim = std::function<void()>;

    static constexpr int DefaultIntervalMs = 10000;

    // The trim is glibc's malloc_trim(0) unless a test supplies its own.
    explicit MemoryTrimmer(int intervalMs = DefaultIntervalMs, Trim trim = Trim(), QObject* parent = nullptr);
    // Waits for a trim in progress; no trim starts afterwards.
    ~MemoryTrimmer() override;

    // A trim is due at the end of the current interval.
    bool isScheduled() const { return m_timer.isActive(); }

public slots:
    void documentArrived();

private:
    void requestTrim();
    void run();

    QTimer m_timer;
    Trim m_trim;
    // m_pending and m_stopping are shared with the worker and guarded by m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_pending = false;
    bool m_stopping = false;
    std::thread m_worker;
};
