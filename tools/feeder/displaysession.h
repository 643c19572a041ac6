#pragma once

#include "feederdocument.h"
#include "feedersettings.h"

#include <QObject>
#include <QTimer>
#include <QVector>

class FeederServer;
class QTcpSocket;

// Plays the document list to one connected display: one document per interval, each ended by the
// 0x04 byte, optionally cut into separate segments, with broken documents and drops on request.
class DisplaySession : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the socket.
    DisplaySession(QTcpSocket* socket, int number, const QVector<FeederDocument>& documents, int startIndex,
        const FeederSettings& settings, FeederServer* server);

    void start();

signals:
    // The connection is over; nextIndex is the document that would have come next.
    void ended(DisplaySession* session, int nextIndex);

private:
    void sendNext();
    void writeFrame(const QByteArray& frame);
    void writeSegment();
    void frameWritten();
    void closeConnection(const QString& why);
    void socketDisconnected();
    QString prefix() const;

    QTcpSocket* m_socket;
    int m_number;
    QVector<FeederDocument> m_documents;
    FeederSettings m_settings;
    FeederServer* m_server;
    QTimer m_intervalTimer;
    QTimer m_segmentTimer;
    QByteArray m_pending;
    QByteArray m_lastText;
    int m_nextIndex;
    int m_sent = 0;
    int m_sinceBroken = 0;
    bool m_frameIsDocument = false;
    bool m_ended = false;
};
