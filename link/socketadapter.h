#pragma once

#include "link/streamframer.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>

// The TCP link to the scoring server, on its own thread (the connection thread). It only reads:
// the stream is cut into JSON documents and the newest one that parses is handed on.
class SocketAdapter : public QThread
{
    Q_OBJECT

public:
    static constexpr int ConnectTimeoutMs = 5000;
    // Failed attempts are logged at most this often; the next line counts those left out.
    static constexpr qint64 FailureReportIntervalMs = 10000;

    // Must be constructed on the thread whose event loop runs the receivers of
    // incomingJsonDocument (the main thread): that is where a document counts as taken.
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
    struct Server
    {
        QString host;
        int port = 0;
        bool operator==(const Server& other) const { return port == other.port && host == other.host; }
        bool operator!=(const Server& other) const { return !(*this == other); }
    };

    void startAttempt(const Server& server);
    void attemptSucceeded();
    void attemptFailed(const QString& reason);
    void startWaitingAttempt();
    void handleDocument(const QByteArray& bytes);
    void handOverPending();
    void documentTaken();

    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_threadEnded { false };
    bool m_closing = false;
    QTcpSocket m_socket;
    StreamFramer m_framer;
    mutable QMutex m_documentLock; // guards m_lastDocument, read from the main thread
    QJsonDocument m_lastDocument;

    // One attempt at a time, never blocking the thread; a hello that comes meanwhile waits, only
    // the newest one.
    QTimer m_connectTimer;
    bool m_attempting = false; // the socket is connecting, or the waiting hello is about to be tried
    Server m_current; // the server being tried, or the one that just failed
    std::optional<Server> m_waiting;
    int m_unreportedFailures = 0;
    QElapsedTimer m_failureReport;

    // The newest framed document that the main thread has not taken yet; older ones are dropped
    // unparsed when a newer one comes, so the screen never works through a queue of stale ones.
    QByteArray m_pending;
    bool m_hasPending = false;
    int m_replaced = 0;
    bool m_inFlight = false; // a document was emitted and the main thread has not taken it yet
    // Lives on the constructing (main) thread: a call queued to it after an emission runs once the
    // receivers queued before it have run, and tells the adapter the document was taken.
    QObject m_takeReceipt;
};
