#include "link/socketadapter.h"

#include "link/repeatedkeyfilter.h"

#include <QDebug>
#include <QJsonParseError>
#include <QMutexLocker>

SocketAdapter::SocketAdapter()
    : m_framer([this](const QByteArray& bytes) { handleDocument(bytes); },
        [] {
            qWarning() << "Document larger than" << StreamFramer::MaxDocumentSize
                       << "bytes dropped; skipping to its end";
        })
{
    moveToThread(this);
    m_socket.moveToThread(this);
    m_connectTimer.moveToThread(this);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(ConnectTimeoutMs);
    // A coarse timer may fire up to 5 % early; the attempt gets its full time.
    m_connectTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        attemptFailed(QStringLiteral("no answer within %1 ms").arg(ConnectTimeoutMs));
    });
    connect(&m_socket, &QTcpSocket::connected, this, &SocketAdapter::attemptSucceeded);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        // Errors of an established connection end in disconnected(); only a failed attempt counts.
        if (m_attempting && m_connectTimer.isActive())
            attemptFailed(m_socket.errorString());
    });
    connect(&m_socket, &QTcpSocket::disconnected, this, &SocketAdapter::disconnectedFromServer);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SocketAdapter::read);
    // Timers and socket notifiers can only be stopped by their own thread: if the thread is asked to
    // end without close(), stop them there rather than in the destructor on the owner's thread.
    connect(this, &QThread::finished, this, [this] {
        m_connectTimer.stop();
        m_socket.abort();
        m_threadEnded.store(true, std::memory_order_release);
    }, Qt::DirectConnection);
    start(QThread::InheritPriority);
}

SocketAdapter::~SocketAdapter()
{
    // The owner normally stops the thread first; never destroy a running thread.
    quit();
    wait();
    // Pairs with the store at the thread's end: orders its last writes before the members'
    // destruction for ThreadSanitizer too, which cannot see the join inside wait().
    m_threadEnded.load(std::memory_order_acquire);
}

bool SocketAdapter::isConnected() const
{
    return m_connected.load();
}

QJsonDocument SocketAdapter::jsonDocument() const
{
    QMutexLocker locker(&m_documentLock);
    return m_lastDocument;
}

void SocketAdapter::connectToServer(const QString& host, int port)
{
    if (m_closing || m_socket.state() == QAbstractSocket::ConnectedState)
        return;
    const Server server { host, port };
    if (m_attempting) {
        // The server being tried does not push out another one that announced itself meanwhile:
        // a dead announcer repeating its hellos must not keep the display from the real server.
        if (server == m_current && m_waiting && *m_waiting != m_current)
            return;
        m_waiting = server;
        return;
    }
    startAttempt(server);
}

void SocketAdapter::startAttempt(const Server& server)
{
    m_attempting = true;
    m_current = server;
    m_socket.abort();
    // Started first: a failure reported from within connectToHost() must find it running.
    m_connectTimer.start();
    m_socket.connectToHost(server.host, quint16(server.port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void SocketAdapter::attemptSucceeded()
{
    if (!m_attempting)
        return;
    m_connectTimer.stop();
    m_attempting = false;
    m_waiting.reset();
    // Bytes left over from a dropped connection must not spoil the first document.
    m_framer.clear();
    emit connected();
    m_connected = true;
}

void SocketAdapter::attemptFailed(const QString& reason)
{
    m_connectTimer.stop();
    m_socket.abort();
    if (!m_failureReport.isValid() || m_failureReport.elapsed() >= FailureReportIntervalMs) {
        QDebug line = qCritical().nospace();
        line << "Cannot connect to VOLARC ! host " << m_current.host << ", port " << m_current.port << ": "
             << reason;
        if (m_unreportedFailures > 0)
            line << " (" << m_unreportedFailures << " more failed attempt(s) since the last report)";
        m_unreportedFailures = 0;
        m_failureReport.start();
    } else {
        ++m_unreportedFailures;
    }
    // One call with both values: a host that contains "%1" must not take the port's place.
    emit disconnected(QStringLiteral("Délai dépassé pour se connecter à VOLARC serveur (hote=%1, port=%2)")
                          .arg(m_current.host, QString::number(m_current.port)));
    if (!m_waiting) {
        m_attempting = false;
        return;
    }
    // Qt asks for a new attempt to start from the event loop, not from within the socket's signal;
    // m_attempting stays set so that hellos coming meanwhile only replace the waiting one.
    QMetaObject::invokeMethod(this, &SocketAdapter::startWaitingAttempt, Qt::QueuedConnection);
}

void SocketAdapter::startWaitingAttempt()
{
    m_attempting = false;
    if (m_closing || !m_waiting || m_socket.state() == QAbstractSocket::ConnectedState)
        return;
    const Server next = *m_waiting;
    m_waiting.reset();
    startAttempt(next);
}

void SocketAdapter::read()
{
    qDebug() << "Reading from socket";
    qint64 available;
    while ((available = m_socket.bytesAvailable()) > 0) {
        qDebug() << available << "bytes are available in socket";
        m_framer.feed(m_socket.readAll());
    }
}

void SocketAdapter::handleDocument(const QByteArray& bytes)
{
    if (m_hasPending)
        ++m_replaced;
    m_pending = bytes;
    m_hasPending = true;
    if (!m_inFlight)
        handOverPending();
}

void SocketAdapter::handOverPending()
{
    if (!m_hasPending)
        return;
    QByteArray text;
    text.swap(m_pending);
    m_hasPending = false;
    if (m_replaced > 0) {
        qDebug() << "Dropped" << m_replaced << "document(s) replaced by a newer one before being shown";
        m_replaced = 0;
    }

    int repeated = 0;
    QJsonParseError error;
    const QJsonDocument document = RepeatedKeyFilter::parse(text, &error, &repeated);
    if (document.isNull()) {
        qDebug() << "Parsing error: " << error.errorString() << " offset: " << error.offset;
        return;
    }
    if (repeated > 0)
        qWarning() << "Document repeats keys:" << repeated << "earlier member(s) ignored, the last of each key kept";
    {
        QMutexLocker locker(&m_documentLock);
        m_lastDocument = document;
    }
    m_inFlight = true;
    emit incomingJsonDocument(document);
    // Queued events of one thread run in the order they were posted: when this runs, the receivers
    // queued by the emission above have run.
    QMetaObject::invokeMethod(
        &m_takeReceipt,
        [this] { QMetaObject::invokeMethod(this, &SocketAdapter::documentTaken, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

void SocketAdapter::documentTaken()
{
    m_inFlight = false;
    handOverPending();
}

void SocketAdapter::disconnectedFromServer()
{
    qDebug() << "Disconnecting from server";
    // What the server sent before it closed still counts. At a quit the socket is already closed.
    if (m_socket.isOpen())
        m_framer.feed(m_socket.readAll());
    m_socket.close();
    m_connected = false;
    emit disconnected(QStringLiteral("Déconnecté de VOLARC serveur"));
}

void SocketAdapter::close()
{
    qDebug() << "Closing SocketAdapter";
    m_closing = true;
    // An attempt in progress is abandoned at once: quitting never waits for it.
    m_connectTimer.stop();
    m_attempting = false;
    m_waiting.reset();
    m_socket.close();
    emit closed();
}
