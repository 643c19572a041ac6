/*
 * Sends a fixed UDP hello datagram to one address and port, once at start and then on every timer
 * tick until stopped. The datagram text is built once, in the constructor, from the announced host
 * and TCP port. send() writes it and keeps in m_failing whether the last write fell short, so that
 * only a change between failing and succeeding is logged.
 */
#include "hellobeacon.h"

#include "feederlog.h"

HelloBeacon::HelloBeacon(const QHostAddress& address, quint16 port, const QString& host, quint16 tcpPort)
    : m_address(address)
    , m_port(port)
    // The display reads the host from field 3 and the TCP port from field 5.
    , m_datagram(QStringLiteral("VOLARC,1,hello,%1,0,%2").arg(host, QString::number(tcpPort)).toUtf8())
{
    connect(&m_timer, &QTimer::timeout, this, &HelloBeacon::send);
}

void HelloBeacon::start(int interval)
{
    feederLog(QStringLiteral("Hello \"%1\" to %2:%3 every %4 ms")
                  .arg(QString::fromUtf8(m_datagram), m_address.toString(), QString::number(m_port),
                      QString::number(interval)));
    m_timer.start(interval);
    // Sends at once, so a display need not wait a whole interval for the first hello.
    send();
}

void HelloBeacon::stop()
{
    // Logs only when the timer was running, so a stop without a start stays silent.
    if (m_timer.isActive())
        feederLog(QStringLiteral("Hello datagrams stopped"));
    m_timer.stop();
}

void HelloBeacon::send()
{
    const qint64 written = m_socket.writeDatagram(m_datagram, m_address, m_port);
    // Report a failure once, and its end, rather than at every tick.
    if (written != m_datagram.size() && !m_failing) {
        m_failing = true;
        feederLog(QStringLiteral("Cannot send hello to %1:%2: %3")
                      .arg(m_address.toString(), QString::number(m_port), m_socket.errorString()));
    } else if (written == m_datagram.size() && m_failing) {
        m_failing = false;
        feederLog(QStringLiteral("Hello datagrams go out again"));
    }
}
