#pragma once

#include "link/streamframer.h"

#include <QJsonDocument>
#include <QMutex>
#include <QString>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

// The TCP link to the scoring server, on its own thread (the connection thread). It only reads:
// the stream is cut into JSON documents and every one that parses is handed on.
class SocketAdapter : public QThread
{
    Q_OBJECT

public:
    static constexpr int ConnectTimeoutMs = 5000;
    // A server that sends faster than the main thread takes documents is slowed down instead of
    // filling the memory: past this many documents not yet taken, the socket is left unread (the
    // peer then meets TCP flow control) and looked at again every ResumeIntervalMs.
    static constexpr int MaxDocumentsInFlight = 4;
    static constexpr int ResumeIntervalMs = 10;
    static constexpr qint64 ReadBufferSize = 64 * 1024;

    SocketAdapter();
    ~SocketAdapter() override;

    // Both are safe to call from any thread.
    bool isConnected() const;
    QJsonDocument jsonDocument() const;

signals:
    void connected();
    void disconnected(QString error);
    void incomingJsonDocument(QJsonDocument jsonDoc);
    void closed();

public slots:
    void connectToServer(const QString& host = QString(), int port = 0);
    void disconnectedFromServer();
    void read();
    void close();

private:
    void handleDocument(const QByteArray& bytes);

    std::atomic<bool> m_connected { false };
    bool m_closing = false;
    QTcpSocket m_socket;
    StreamFramer m_framer;
    mutable QMutex m_documentLock; // guards m_lastDocument, read from the main thread
    QJsonDocument m_lastDocument;
    // Documents emitted and not yet taken by the main thread; shared with the markers posted
    // there, which may outlive the adapter.
    std::shared_ptr<std::atomic<int>> m_inFlight = std::make_shared<std::atomic<int>>(0);
    QTimer m_resumeTimer;
};
