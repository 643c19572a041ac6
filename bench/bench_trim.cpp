// How long the main thread stalls around a malloc_trim(0), made on the main thread itself (as the
// display did) or on the trimmer's worker thread:
//   bench_trim main|worker|none [rounds]
// Each round frees 15 blocks in 16 of a fragmented heap of about 230 MB on the main thread (as a
// document swap frees the old rows and delegates), then runs a loop that allocates and frees
// small and larger blocks the way a frame does, for 400 ms, with the trim asked for 100 ms in. Prints the
// longest gap between two iterations of the loop and the trim's own duration, for each round.
#include "app/memorytrimmer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace {

std::vector<void*> fragmentedHeap()
{
    std::vector<void*> blocks(800000);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const size_t size = 64 + (i * 37) % 448;
        blocks[i] = std::malloc(size);
        std::memset(blocks[i], int(i), size);
    }
    return blocks;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "main" && mode != "worker" && mode != "none") {
        std::fprintf(stderr, "usage: %s main|worker|none [rounds]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;

    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> trimNs { 0 };
    auto trim = [&] {
        const qint64 start = clock.nsecsElapsed();
        malloc_trim(0);
        trimNs = clock.nsecsElapsed() - start;
    };
    MemoryTrimmer trimmer(0, trim);

    for (int round = 0; round < rounds; ++round) {
        std::vector<void*> blocks = fragmentedHeap();
        // One block in 16 stays: the freed pages lie between live blocks, below the heap's top.
        for (size_t i = 0; i < blocks.size(); ++i)
            if (i % 16 != 0)
                std::free(blocks[i]);
        trimNs = 0;
        // The first allocations after the mass free sort glibc's unsorted bin: not the trim's cost.
        for (int i = 0; i < 200; ++i)
            std::free(std::malloc(i % 20 == 0 ? 8192 : 32 + (i % 10) * 16));

        bool asked = false;
        qint64 longestGap = 0;
        const qint64 start = clock.nsecsElapsed();
        qint64 last = start;
        std::vector<void*> frame;
        while (clock.nsecsElapsed() - start < 400000000) {
            if (!asked && clock.nsecsElapsed() - start > 100000000) {
                asked = true;
                if (mode == "main")
                    trim();
                else if (mode == "worker")
                    trimmer.documentArrived();
            }
            // Twenty of each small size and a few larger ones: more than glibc's per-thread cache
            // holds, so the frame takes the arena's lock as a real frame does.
            for (int i = 0; i < 200; ++i) {
                frame.push_back(std::malloc(i % 20 == 0 ? 8192 : 32 + (i % 10) * 16));
                std::memset(frame.back(), i, 32);
            }
            for (void* p : frame)
                std::free(p);
            frame.clear();
            QCoreApplication::processEvents();
            const qint64 now = clock.nsecsElapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
        }
        std::printf("RESULT kind=trim mode=%s round=%d longest_gap_ms=%.2f trim_ms=%.2f\n", mode.constData(), round,
            longestGap / 1e6, trimNs / 1e6);
        std::fflush(stdout);
        for (size_t i = 0; i < blocks.size(); i += 16)
            std::free(blocks[i]);
    }
    return 0;
}
