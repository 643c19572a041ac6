#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>

class QUdpSocket;

// Listens on its own thread (the discovery thread) for the scoring server's hello datagrams and
// reports the host and TCP port that each valid one announces.
class HelloListener : public QThread
{
    Q_OBJECT

public:
    static constexpr quint16 HelloPort = 5433;
    static constexpr quint16 FallbackHelloPort = 5434;
    static constexpr int RetryIntervalMs = 3000;

    // Tests pass other ports; the display always listens on the real ones.
    explicit HelloListener(quint16 port = HelloPort, quint16 fallbackPort = FallbackHelloPort);
    ~HelloListener() override;

    // Fields are comma-separated; the host is field 3, the decimal TCP port field 5.
    static bool parseHello(const QByteArray& datagram, QString* host, int* port);

signals:
    void hello(QString host, int port);

protected:
    void run() override;

private slots:
    void bindToSocket();
    void readPendingDatagrams();

private:
    QUdpSocket* m_socket = nullptr;
    QTimer m_retryTimer;
    quint16 m_port;
    quint16 m_fallbackPort;
    // Malformed datagrams are counted and reported now and then, not one log line each.
    int m_rejected = 0;
    QElapsedTimer m_rejectedReport;
    std::atomic<bool> m_threadEnded { false };
};
