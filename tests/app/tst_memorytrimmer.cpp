#include "app/memorytrimmer.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

// The trim that gives freed memory back after documents: when it runs, how often, and where.
class TestMemoryTrimmer : public QObject
{
    Q_OBJECT

private slots:
    void oneTrimPerBurstOffTheMainThread();
    void destructionWaitsForARunningTrim();
};

void TestMemoryTrimmer::oneTrimPerBurstOffTheMainThread()
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> trims { 0 };
    std::atomic<int> trimsOnMainThread { 0 };
    MemoryTrimmer trimmer(50, [&] {
        if (std::this_thread::get_id() == mainThread)
            ++trimsOnMainThread;
        ++trims;
    });

    // Idle: nothing is due.
    QCoreApplication::processEvents();
    QVERIFY(!trimmer.isScheduled());
    QCOMPARE(trims.load(), 0);

    // A burst of documents gives one trim, and nothing stays due after it.
    for (int i = 0; i < 5; ++i)
        trimmer.documentArrived();
    QVERIFY(trimmer.isScheduled());
    QTRY_COMPARE(trims.load(), 1);
    QVERIFY(!trimmer.isScheduled());

    // The next document starts the next interval.
    trimmer.documentArrived();
    QTRY_COMPARE(trims.load(), 2);
    QCOMPARE(trimsOnMainThread.load(), 0);
}

void TestMemoryTrimmer::destructionWaitsForARunningTrim()
{
    QSemaphore entered;
    std::atomic<bool> finished { false };
    {
        MemoryTrimmer trimmer(0, [&] {
            entered.release();
            // Long enough for the destructor to be reached while the trim still runs.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            finished = true;
        });
        trimmer.documentArrived();
        QTRY_VERIFY(entered.available() == 1);
    }
    QVERIFY(finished);
}

QTEST_GUILESS_MAIN(TestMemoryTrimmer)
#include "tst_memorytrimmer.moc"
