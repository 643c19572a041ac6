#include "link/socketadapter.h"

#include "link/repeatedkeyfilter.h"

#include <QCoreApplication>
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
    // Qt stops reading from the system once this much waits unread, so the peer is held back.
    m_socket.setReadBufferSize(ReadBufferSize);
    m_resumeTimer.moveToThread(this);
    m_resumeTimer.setSingleShot(true);
    m_resumeTimer.setInterval(ResumeIntervalMs);
    connect(&m_resumeTimer, &QTimer::timeout, this, &SocketAdapter::read);
    connect(&m_socket, &QTcpSocket::disconnected, this, &SocketAdapter::disconnectedFromServer);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SocketAdapter::read);
    start(QThread::InheritPriority);
}

SocketAdapter::~SocketAdapter()
{
    // The owner normally stops the thread first; never destroy a running thread.
    quit();
    wait();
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
    // Checking the state rather than the open mode: a failed attempt must not block later hellos.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    if (m_closing)
        return;

    m_socket.abort();
    m_socket.connectToHost(host, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (m_socket.waitForConnected(ConnectTimeoutMs)) {
        // Bytes left over from a dropped connection must not spoil the first document.
        m_framer.clear();
        emit connected();
        m_connected = true;
        return;
    }
    m_socket.abort();
    qCritical() << "Cannot connect to VOLARC !";
    emit disconnected(QStringLiteral("Délai dépassé pour se connecter à VOLARC serveur (hote=%0, port=%1)")
                          .arg(host)
                          .arg(port));
}

void SocketAdapter::read()
{
    qDebug() << "Reading from socket";
    qint64 available;
    while ((available = m_socket.bytesAvailable()) > 0) {
        if (m_inFlight->load() >= MaxDocumentsInFlight) {
            m_resumeTimer.start();
            return;
        }
        qDebug() << available << "bytes are available in socket";
        // At most the read buffer's size; asking for all also turns reading from the system back
        // on, which Qt stops while that buffer is full.
        m_framer.feed(m_socket.readAll());
    }
}

void SocketAdapter::handleDocument(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (const int repeated = RepeatedKeyFilter::apply(text))
        qWarning() << "Document repeats keys:" << repeated << "earlier member(s) ignored, the last of each key kept";
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (document.isNull()) {
        qDebug() << "Parsing error: " << error.errorString() << " offset: " << error.offset;
        return;
    }
    {
        QMutexLocker locker(&m_documentLock);
        m_lastDocument = document;
    }
    emit incomingJsonDocument(document);
    // Queued events of the main thread run in the order they were posted: when this marker runs,
    // the document before it has been taken.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        m_inFlight->fetch_add(1);
        QMetaObject::invokeMethod(
            app, [inFlight = m_inFlight] { inFlight->fetch_sub(1); }, Qt::QueuedConnection);
    }
}

void SocketAdapter::disconnectedFromServer()
{
    qDebug() << "Disconnecting from server";
    // What the server sent before it closed still counts; the read buffer bounds it.
    m_resumeTimer.stop();
    m_framer.feed(m_socket.readAll());
    m_socket.close();
    m_connected = false;
    emit disconnected(QStringLiteral("Déconnecté de VOLARC serveur"));
}

void SocketAdapter::close()
{
    qDebug() << "Closing SocketAdapter";
    m_closing = true;
    m_socket.close();
    emit closed();
}
