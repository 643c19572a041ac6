/*
 * Relays SIGTERM and SIGINT to the main thread through a connected socket pair. The handler writes
 * the signal number as one byte into one end, and a QSocketNotifier on the other end reads it and
 * emits terminationRequested.
 */
#include "app/signalwatcher.h"

#include <QDebug>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int pipeFds[2] = { -1, -1 };

void onSignal(int number)
{
    // Only async-signal-safe work here: the rest happens on the main thread.
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[0], &byte, 1);
}
}

SignalWatcher::SignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeFds) != 0) {
        qWarning() << "Cannot watch termination signals";
        return;
    }
    m_notifier = new QSocketNotifier(pipeFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::handle);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART keeps system calls interrupted by the signal from failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

SignalWatcher::~SignalWatcher()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

void SignalWatcher::handle()
{
    char byte = 0;
    // Each call reads one byte, which is one signal, and a failed read emits nothing.
    if (::read(pipeFds[1], &byte, 1) != 1)
        return;
    qInfo() << "Termination signal" << int(byte) << "received: quitting";
    emit terminationRequested();
}
