#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

void quietHandler(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

namespace FuzzSupport {

QString setUp()
{
    qInstallMessageHandler(quietHandler);
    // Fixed template under the system's temporary folder; one folder per fuzzing process.
    char folder[] = "/tmp/scoreboard-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        fail("cannot create a temporary settings folder");
    static QString settingsFolder = QString::fromLocal8Bit(folder);
    // Registered before the application object exists, so it runs after its destruction.
    std::atexit([] { QDir(settingsFolder).removeRecursively(); });
    qputenv("XDG_CONFIG_HOME", folder);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "scoreboard-fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return settingsFolder;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace FuzzSupport
