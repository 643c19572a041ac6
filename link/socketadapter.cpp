#include "link/socketadapter.h"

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
        qDebug() << available << "bytes are available in socket";
        m_framer.feed(m_socket.read(available));
    }
}

void SocketAdapter::handleDocument(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        qDebug() << "Parsing error: " << error.errorString() << " offset: " << error.offset;
        return;
    }
    {
        QMutexLocker locker(&m_documentLock);
        m_lastDocument = document;
    }
    emit incomingJsonDocument(document);
}

void SocketAdapter::disconnectedFromServer()
{
    qDebug() << "Disconnecting from server";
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
