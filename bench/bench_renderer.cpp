// The real views scrolling the demonstration list with one scene graph backend, to choose the
// renderer for machines whose OpenGL is a CPU rasteriser:
//   bench_renderer software|opengl [seconds]
//     process CPU time per second of scrolling (all threads, the rasteriser's included) and peak
//     resident memory, with the display's own render loop and swap interval;
//   bench_renderer probe
//     the cost of the OpenGL probe the display makes at start.
// Run it under xvfb-run with Mesa; bench/renderer.py runs both backends in turn and summarises.
#include "app/mainview.h"
#include "app/rendererchoice.h"
#include "controller/controller.h"
#include "model/listmodel.h"
#include "procstatus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

void quiet(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "software" && mode != "opengl" && mode != "probe") {
        std::fprintf(stderr, "usage: %s software|opengl [seconds]\n       %s probe\n", argv[0], argv[0]);
        return 2;
    }
    qInstallMessageHandler(quiet);
    QGuiApplication app(argc, argv);

    if (mode == "probe") {
        QElapsedTimer clock;
        clock.start();
        QString renderer;
        const bool made = RendererChoice::probe(&renderer);
        std::printf("RESULT kind=probe made=%d ms=%.1f renderer=\"%s\"\n", made, clock.nsecsElapsed() / 1e6,
            qPrintable(renderer));
        return 0;
    }

    const int seconds = argc > 2 ? atoi(argv[2]) : 20;
    if (mode == "software")
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    ListModel listModel;
    Controller controller;
    controller.connected(); // no busy indicator: only the list moves
    QQmlApplicationEngine engine;
    QQuickWindow* window = MainView::load(engine, listModel, controller);
    if (!window) {
        std::fprintf(stderr, "The main view did not load\n");
        return 1;
    }
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });

    // Start-up (QML compilation, the first frames) is left out of the measurement.
    const int warmUpMs = 3000;
    double cpuStart = 0;
    int framesStart = 0;
    QElapsedTimer clock;
    QTimer::singleShot(warmUpMs, &app, [&] {
        cpuStart = cpuSeconds();
        framesStart = frames;
        clock.start();
    });
    QTimer::singleShot(warmUpMs + seconds * 1000, &app, &QGuiApplication::quit);
    app.exec();

    const double elapsed = clock.nsecsElapsed() / 1e9;
    if (!listModel.scroll())
        std::fprintf(stderr, "warning: the list did not scroll\n");
    std::printf("RESULT kind=renderer backend=%s seconds=%.1f cpu_per_s=%.3f frames_per_s=%.1f VmHWM=%s\n",
        mode.constData(), elapsed, (cpuSeconds() - cpuStart) / elapsed, (frames - framesStart) / elapsed,
        ProcStatus::value("VmHWM:").replace(" ", "").constData());
    return 0;
}
