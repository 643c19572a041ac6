#pragma once

#include "link/streamframer.h"

#include <QJsonDocument>
#include <QMutex>
#include <QString>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

// The TCP link to the scoring server, on its own thread (the connection thread). It only reads:
// the stream is cut into JSON documents and every one that parses is handed on.
class SocketAdapter : public QThread
{
    Q_OBJECT

public:
    static constexpr int ConnectTimeoutMs = 5000;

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
};
