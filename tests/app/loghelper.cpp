// Writes one message of the kind named by its argument through the display's log handler.
#include "app/messagehandler.h"

#include <QDebug>
#include <QString>

#include <cstring>

// Run as a child process by the message handler test. The first argument picks one message, and a
// missing or unknown argument writes nothing and exits with 0.
int main(int argc, char** argv)
{
    // The handler is installed before any message, so every message below goes through it.
    qInstallMessageHandler(messageHandler);
    // With no argument the kind is empty, which matches none of the names.
    const char* kind = argc > 1 ? argv[1] : "";
    if (!std::strcmp(kind, "debug"))
        qDebug() << "Reading from socket";
    else if (!std::strcmp(kind, "info"))
        qInfo() << "Hello listener started";
    else if (!std::strcmp(kind, "warning"))
        qWarning() << "Cannot init udp socket on port " << 5433;
    else if (!std::strcmp(kind, "critical"))
        qCritical() << "Cannot connect to VOLARC !";
    else if (!std::strcmp(kind, "fatal"))
        qFatal("%s", "Out of luck");
    else if (!std::strcmp(kind, "multiline"))
        qDebug().noquote() << "first\nsecond";
    else if (!std::strcmp(kind, "percent"))
        qDebug().noquote() << "100%s %d %n done";
    else if (!std::strcmp(kind, "located"))
        QMessageLogger("source.qml", 42, nullptr).warning("located text");
    else if (!std::strcmp(kind, "quoted"))
        qDebug() << "Setting advertFile to " << QStringLiteral("Bannière.png");
    return 0;
}
