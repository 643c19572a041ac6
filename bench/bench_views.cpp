// The real views (qrc:/qml/main.qml with the real ListModel and Controller) in a window, to
// measure what a person in front of the display notices:
//   bench_views swap <document.json> [arrivals] [interval-ms] [screenshot.png]
//     frame times while the list scrolls and the document lands every interval (parsed
//     beforehand: the product parses on its connection thread);
//   bench_views update <a.json> <b.json> [arrivals] [interval-ms]
//     the same while the two documents of one kind land in turn (a ranking and its next volley),
//     with the main thread's CPU time of each frame (the basic render loop draws on it);
//   bench_views memory <document.json> [seconds]
//     peak resident memory (VmHWM) while the document is shown and scrolls;
//   bench_views startup
//     the objects of main and the main view, as the display starts (default render loop and
//     swap interval), printing the CLOCK_MONOTONIC time of each phase and of the first frames
//     swapped, for bench/startup.py to compare with the moment it started the process. The
//     discovery listener is left out: it would bind the hello port that tests and other
//     displays on the machine use, and it works on a thread of its own.
// Run it under xvfb-run with Mesa. Vsync is off (swap interval 0, basic render loop), so a frame
// lasts as long as its work does.
#include "app/mainview.h"
#include "benchdocuments.h"
#include "controller/controller.h"
#include "link/socketadapter.h"
#include "model/listmodel.h"
#include "procstatus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {

// Only the views' complaints and Qt's own diagnostics (QSG_RENDER_TIMING=1) are worth seeing here;
// the model's debug lines are not.
void warningsOnly(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if ((type != QtDebugMsg && type != QtInfoMsg) || qstrcmp(context.category, "default") != 0)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

// Resident memory by mapping (file, heap or anonymous), largest first: where the memory lives.
void printResidentByMapping()
{
    QFile file(QStringLiteral("/proc/self/smaps"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QHash<QByteArray, qint64> residentKb;
    QByteArray mapping;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-') && !line.endsWith(':')) {
            mapping = fields.size() >= 6 ? fields.at(5) : QByteArray("[anonymous]");
            if (mapping.startsWith("/"))
                mapping = mapping.mid(mapping.lastIndexOf('/') + 1);
        } else if (fields.size() >= 2 && fields.at(0) == "Rss:") {
            residentKb[mapping] += fields.at(1).toLongLong();
        }
    }
    std::vector<std::pair<qint64, QByteArray>> sorted;
    for (auto it = residentKb.constBegin(); it != residentKb.constEnd(); ++it)
        sorted.emplace_back(it.value(), it.key());
    std::sort(sorted.rbegin(), sorted.rend());
    for (size_t i = 0; i < sorted.size() && i < 10; ++i)
        std::printf("  resident %7lld kB  %s\n", static_cast<long long>(sorted[i].first), sorted[i].second.constData());
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

double median(std::vector<qint64> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return ms(values[values.size() / 2]);
}

qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The real main view with its model and a connected controller, as spectators see it.
struct ConnectedView {
    ListModel listModel;
    Controller controller;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    ConnectedView()
    {
        controller.connected();
        window = MainView::load(engine, listModel, controller);
        if (!window)
            std::fprintf(stderr, "The main view did not load\n");
    }
};

qint64 threadCpuNs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double percentile(std::vector<qint64> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return ms(values[std::min(values.size() - 1, size_t(p * double(values.size())))]);
}

QJsonDocument readDocument(const char* path, qint64* parseNs = nullptr)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", path);
        return QJsonDocument();
    }
    const QByteArray bytes = file.readAll();
    const qint64 start = monotonicNs();
    QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (parseNs)
        *parseNs = monotonicNs() - start;
    return document;
}

// Documents a and b of one kind land in turn while the list scrolls: the longest frame within a
// second of each and the CPU it took, against the ordinary frames away from any arrival.
int update(int argc, char** argv)
{
    qint64 parseNs = 0;
    const QJsonDocument documents[2] = { readDocument(argv[2]), readDocument(argv[3], &parseNs) };
    if (documents[0].isNull() || documents[1].isNull())
        return 1;
    const int arrivals = argc > 4 ? atoi(argv[4]) : 10;
    const int intervalMs = argc > 5 ? atoi(argv[5]) : 2000;

    QGuiApplication app(argc, argv);
    ConnectedView view;
    if (!view.window)
        return 1;
    ListModel& listModel = view.listModel;
    QQuickWindow* window = view.window;

    struct Frame {
        qint64 end;
        qint64 wall;
        qint64 cpu;
    };
    std::vector<Frame> frames;
    frames.reserve(100000);
    QElapsedTimer clock;
    clock.start();
    qint64 lastSwap = clock.nsecsElapsed();
    qint64 lastCpu = threadCpuNs();
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        frames.push_back({ now, now - lastSwap, cpu - lastCpu });
        lastSwap = now;
        lastCpu = cpu;
    }, Qt::DirectConnection);

    // The first document replaces the demonstration (another kind of list); the later ones land
    // on a list of their own kind, as during a competition.
    const int warmUpMs = 3000;
    listModel.processJsonDocument(documents[0]);
    std::vector<qint64> arrivalTimes;
    std::vector<qint64> processCosts;
    for (int i = 0; i < arrivals; ++i) {
        QTimer::singleShot(warmUpMs + i * intervalMs, &app, [&, i] {
            const qint64 start = clock.nsecsElapsed();
            arrivalTimes.push_back(start);
            listModel.processJsonDocument(documents[(i + 1) % 2]);
            processCosts.push_back(clock.nsecsElapsed() - start);
        });
    }
    QTimer::singleShot(warmUpMs + arrivals * intervalMs, &app, &QGuiApplication::quit);
    app.exec();
    if (!listModel.scroll())
        std::fprintf(stderr, "warning: the list did not scroll\n");

    // Per arrival: the longest frame (wall) and the frame that took the most CPU, within 1 s.
    std::vector<qint64> worstWalls, worstCpus, ordinaryCpus, ordinaryWalls;
    for (size_t a = 0; a < arrivalTimes.size(); ++a) {
        qint64 wall = 0;
        qint64 cpu = 0;
        for (const Frame& frame : frames) {
            if (frame.end > arrivalTimes[a] && frame.end <= arrivalTimes[a] + 1000000000) {
                wall = std::max(wall, frame.wall);
                cpu = std::max(cpu, frame.cpu);
            }
        }
        worstWalls.push_back(wall);
        worstCpus.push_back(cpu);
        std::printf("arrival %zu: processJsonDocument %.1f ms, longest frame within 1 s %.1f ms, most CPU in a frame "
                    "%.1f ms\n",
            a, ms(processCosts[a]), ms(wall), ms(cpu));
    }
    for (const Frame& frame : frames) {
        if (frame.end < qint64(warmUpMs - 1000) * 1000000)
            continue;
        bool nearArrival = false;
        for (qint64 arrival : arrivalTimes)
            nearArrival = nearArrival || (frame.end > arrival && frame.end <= arrival + 1000000000);
        if (!nearArrival) {
            ordinaryCpus.push_back(frame.cpu);
            ordinaryWalls.push_back(frame.wall);
        }
    }
    std::printf("RESULT kind=update arrivals=%zu worst_frame_ms=%.1f worst_frame_cpu_ms=%.1f "
                "median_worst_frame_ms=%.1f median_worst_cpu_ms=%.1f process_ms=%.1f parse_ms=%.1f "
                "ordinary_cpu_median_ms=%.2f ordinary_cpu_p99_ms=%.2f ordinary_frame_median_ms=%.2f frames=%zu VmHWM=%s\n",
        arrivalTimes.size(), percentile(worstWalls, 1.0), percentile(worstCpus, 1.0), median(worstWalls),
        median(worstCpus), median(processCosts), ms(parseNs), median(ordinaryCpus), percentile(ordinaryCpus, 0.99),
        median(ordinaryWalls), frames.size(), ProcStatus::value("VmHWM:").constData());
    return 0;
}

void phase(const char* name)
{
    std::printf("PHASE %s %lld\n", name, static_cast<long long>(monotonicNs()));
    std::fflush(stdout);
}

// What main does up to the event loop, with a mark after each phase and on the first frames.
int startup(int argc, char** argv)
{
    phase("main");
    QGuiApplication app(argc, argv);
    phase("application");
    SocketAdapter socketAdapter;
    ListModel listModel;
    Controller controller;
    QObject::connect(&socketAdapter, &SocketAdapter::incomingJsonDocument, &listModel,
        &ListModel::processJsonDocument);
    controller.disconnected(QString());
    listModel.processJsonDocument(socketAdapter.jsonDocument());
    phase("objects");
    QQmlApplicationEngine engine;
    QQuickWindow* window = MainView::load(engine, listModel, controller);
    phase("loaded");
    if (!window)
        return 1;
    int frames = 0;
    // The first swap may come before anything is drawn; the later ones show that it had been.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        std::printf("FRAME %d %lld\n", frames, static_cast<long long>(monotonicNs()));
        std::fflush(stdout);
        if (++frames == 3)
            QMetaObject::invokeMethod(&app, &QGuiApplication::quit, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    app.exec();
    socketAdapter.quit();
    socketAdapter.wait();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], "startup") == 0) {
        QStandardPaths::setTestModeEnabled(true);
        qInstallMessageHandler(warningsOnly);
        return startup(argc, argv);
    }
    if (argc >= 4 && qstrcmp(argv[1], "update") == 0) {
        QStandardPaths::setTestModeEnabled(true);
        qInstallMessageHandler(warningsOnly);
        if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
            qputenv("QSG_RENDER_LOOP", "basic");
        return update(argc, argv);
    }
    if (argc < 3 || (qstrcmp(argv[1], "swap") != 0 && qstrcmp(argv[1], "memory") != 0)) {
        std::fprintf(stderr, "usage: %s swap <document.json> [arrivals] [interval-ms] [screenshot.png]\n"
                             "       %s update <a.json> <b.json> [arrivals] [interval-ms]\n"
                             "       %s memory <document.json> [seconds]\n"
                             "       %s startup\n",
            argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    const bool swapMode = qstrcmp(argv[1], "swap") == 0;
    QFile documentFile(QString::fromLocal8Bit(argv[2]));
    if (!documentFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", argv[2]);
        return 1;
    }
    const QJsonDocument document = QJsonDocument::fromJson(documentFile.readAll());
    const int arrivals = swapMode && argc > 3 ? atoi(argv[3]) : 5;
    const int intervalMs = swapMode && argc > 4 ? atoi(argv[4]) : 3000;
    const QString screenshot = swapMode && argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    const int seconds = !swapMode && argc > 3 ? atoi(argv[3]) : 60;

    // Settings in a throw-away test location: the defaults of a fresh display.
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(warningsOnly);
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);

    QGuiApplication app(argc, argv);
    ConnectedView view;
    if (!view.window)
        return 1;
    ListModel& listModel = view.listModel;
    QQuickWindow* window = view.window;

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> swaps;
    swaps.reserve(100000);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swaps.push_back(clock.nsecsElapsed()); },
        Qt::DirectConnection);

    std::vector<qint64> arrivalTimes;
    std::vector<qint64> processCosts;
    auto deliver = [&] {
        const qint64 start = clock.nsecsElapsed();
        arrivalTimes.push_back(start);
        listModel.processJsonDocument(document);
        processCosts.push_back(clock.nsecsElapsed() - start);
    };

    const int warmUpMs = 2000;
    if (swapMode) {
        // The first arrival replaces the demonstration rows; the next ones replace a list of the
        // same size, as in a competition.
        for (int i = 0; i < arrivals; ++i)
            QTimer::singleShot(warmUpMs + i * intervalMs, &app, deliver);
        QTimer::singleShot(warmUpMs + arrivals * intervalMs, &app, [&] {
            if (!screenshot.isEmpty())
                window->grabWindow().save(screenshot);
            app.quit();
        });
    } else {
        QTimer::singleShot(warmUpMs, &app, deliver);
        auto* sampler = new QTimer(&app);
        QObject::connect(sampler, &QTimer::timeout, &app, [&] {
            std::printf("t=%5.1fs VmRSS %s VmHWM %s\n", ms(clock.nsecsElapsed()) / 1000,
                ProcStatus::value("VmRSS:").constData(), ProcStatus::value("VmHWM:").constData());
            std::fflush(stdout);
        });
        sampler->start(10000);
        QTimer::singleShot(warmUpMs + seconds * 1000, &app, &QGuiApplication::quit);
    }
    app.exec();

    if (!listModel.scroll())
        std::fprintf(stderr, "warning: the list did not scroll\n");
    const QByteArray hwm = ProcStatus::value("VmHWM:");
    if (!swapMode) {
        printResidentByMapping();
        std::printf("RESULT kind=memory seconds=%d rows=%d VmHWM=%s VmRSS=%s frames=%zu\n", seconds,
            listModel.rowCount(), hwm.constData(), ProcStatus::value("VmRSS:").constData(), swaps.size());
        return 0;
    }

    // A frame lasts from one swap to the next; a document's frames are those that end within a
    // second of its arrival. The median is over every frame after the warm-up.
    std::vector<qint64> steady;
    for (size_t i = 1; i < swaps.size(); ++i)
        if (swaps[i - 1] >= qint64(warmUpMs) * 1000000 - 1000000000)
            steady.push_back(swaps[i] - swaps[i - 1]);
    qint64 worstAll = 0;
    qint64 worstFirst = 0;
    for (size_t a = 0; a < arrivalTimes.size(); ++a) {
        qint64 worst = 0;
        int frames = 0;
        for (size_t i = 1; i < swaps.size(); ++i) {
            if (swaps[i] > arrivalTimes[a] && swaps[i] <= arrivalTimes[a] + 1000000000) {
                worst = std::max(worst, swaps[i] - swaps[i - 1]);
                ++frames;
            }
        }
        if (a == 0)
            worstFirst = worst;
        else
            worstAll = std::max(worstAll, worst);
        std::printf("arrival %zu: processJsonDocument %.1f ms, longest frame within 1 s %.1f ms (%d frames)\n", a,
            ms(processCosts[a]), ms(worst), frames);
    }
    std::printf("RESULT kind=swap arrivals=%d longest_frame_ms=%.1f first_arrival_longest_ms=%.1f median_frame_ms=%.2f "
                "frames=%zu VmHWM=%s\n",
        arrivals, ms(worstAll), ms(worstFirst), median(steady), steady.size(), hwm.constData());
    return 0;
}
