/*
 * Writes each Qt message as one timestamped line. Debug, info and warning lines go to standard
 * output, and critical and fatal lines go to standard error.
 */
#include "app/messagehandler.h"

#include <QByteArray>
#include <QString>
#include <QTime>

#include <cstdio>
#include <cstdlib>

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    const char* format = nullptr;
    FILE* stream = stdout;
    switch (type) {
    case QtDebugMsg:
        format = "DEBUG|%s|%s,%u|%s\n";
        break;
    case QtInfoMsg:
        format = "INFO|%s|%s,%u|%s\n";
        break;
    case QtWarningMsg:
        format = "WARNING|%s|%s,%u|%s\n";
        break;
    case QtCriticalMsg:
        format = "CRITICAL|%s|%s,%u|%s\n";
        stream = stderr;
        break;
    case QtFatalMsg:
        format = "FATAL|%s|%s,%u|%s\n";
        stream = stderr;
        break;
    }
    // A type outside the five known ones prints nothing.
    if (!format) {
        std::fflush(stderr);
        return;
    }

    const QByteArray text = msg.toLocal8Bit();
    const QByteArray time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLocal8Bit();
    // One formatted write per line, so lines of different threads never interleave.
    std::fprintf(stream, format, time.constData(), context.file ? context.file : "",
        static_cast<unsigned>(context.line), text.constData());
    // Flushed at once, so no part of a line is left waiting in a buffer if the process dies right
    // after it.
    std::fflush(stream);
    if (stream == stdout)
        std::fflush(stderr);
    // A fatal message ends the process only after its line is written and flushed.
    if (type == QtFatalMsg)
        std::abort();
}
