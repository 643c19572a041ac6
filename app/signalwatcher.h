#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (a service manager stopping the display, Ctrl+C) into a signal on the
// main thread, so that they take the same orderly way out as a quit from the screen.
class SignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

signals:
    void terminationRequested();

private:
    void handle();

    QSocketNotifier* m_notifier = nullptr;
};
