#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

// Announces the feeder the way the scoring server does: a hello datagram at a steady pace.
class HelloBeacon : public QObject
{
    Q_OBJECT

public:
    HelloBeacon(const QHostAddress& address, quint16 port, const QString& host, quint16 tcpPort);

    void start(int interval);
    void stop();

private:
    void send();

    QUdpSocket m_socket;
    QTimer m_timer;
    QHostAddress m_address;
    quint16 m_port;
    QByteArray m_datagram;
    bool m_failing = false;
};
