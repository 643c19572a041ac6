#include "link/hellolistener.h"

#include <QDebug>
#include <QStringList>
#include <QUdpSocket>

namespace {
constexpr qint64 RejectedReportIntervalMs = 10000;
}

HelloListener::HelloListener(quint16 port, quint16 fallbackPort)
    : m_port(port)
    , m_fallbackPort(fallbackPort)
{
    moveToThread(this);
    m_retryTimer.moveToThread(this);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &HelloListener::bindToSocket);
    start(QThread::InheritPriority);
}

HelloListener::~HelloListener()
{
    // The owner normally stops the thread first; never destroy a running thread.
    quit();
    wait();
    // Pairs with the store at the end of run(): orders the thread's last writes before the members'
    // destruction for ThreadSanitizer too, which cannot see the join inside wait().
    m_threadEnded.load(std::memory_order_acquire);
    delete m_socket;
}

void HelloListener::run()
{
    bindToSocket();
    exec();
    // A timer can only be stopped by its own thread: a retry still pending would otherwise be
    // stopped, with a warning, by the destructor on the owner's thread.
    m_retryTimer.stop();
    // Release the socket on the thread that owns it.
    delete m_socket;
    m_socket = nullptr;
    m_threadEnded.store(true, std::memory_order_release);
}

void HelloListener::bindToSocket()
{
    qDebug() << "Hello Listener: Binding to socket";
    if (m_socket) {
        m_socket->close();
        m_socket->deleteLater();
    }
    m_socket = new QUdpSocket;
    connect(m_socket, &QUdpSocket::readyRead, this, &HelloListener::readPendingDatagrams);
    connect(m_socket, &QUdpSocket::disconnected, this, &HelloListener::bindToSocket);

    if (!m_socket->bind(QHostAddress::Any, m_port)) {
        qWarning() << "Cannot init udp socket on port " << m_port;
        if (!m_socket->bind(QHostAddress::Any, m_fallbackPort)) {
            qWarning() << "Cannot init udp socket on port " << m_fallbackPort;
            m_retryTimer.start(RetryIntervalMs);
        }
    }
    qInfo() << "Hello listener started";
}

bool HelloListener::parseHello(const QByteArray& datagram, QString* host, int* port)
{
    const int nul = datagram.indexOf('\0');
    const QString text = QString::fromUtf8(datagram.constData(), nul < 0 ? datagram.size() : nul);
    const QStringList fields = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() < 6)
        return false;
    bool ok = false;
    const int value = fields.at(5).toInt(&ok, 10);
    if (!ok)
        return false;
    *host = fields.at(3);
    *port = value;
    return true;
}

void HelloListener::readPendingDatagrams()
{
    // A malformed datagram is dropped and the next one is read at once, so a valid hello queued
    // behind garbage is not kept waiting.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        QByteArray datagram(int(qMax<qint64>(0, m_socket->pendingDatagramSize())), Qt::Uninitialized);
        const qint64 size = m_socket->readDatagram(datagram.data(), datagram.size());
        if (size < 0)
            break;
        datagram.truncate(int(size));
        QString host;
        int port = 0;
        if (parseHello(datagram, &host, &port)) {
            emit hello(host, port);
            continue;
        }
        ++m_rejected;
        if (!m_rejectedReport.isValid() || m_rejectedReport.elapsed() >= RejectedReportIntervalMs) {
            qDebug() << "Hello listener: dropped" << m_rejected << "malformed datagram(s)";
            m_rejected = 0;
            m_rejectedReport.start();
        }
    }
}
