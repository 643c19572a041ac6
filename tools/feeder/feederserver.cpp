#include "feederserver.h"

#include "displaysession.h"
#include "feederlog.h"

#include <QTcpSocket>
#include <QTimer>

FeederServer::FeederServer(const QVector<FeederDocument>& documents, const FeederSettings& settings)
    : m_documents(documents)
    , m_settings(settings)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FeederServer::acceptConnections);
}

bool FeederServer::listen()
{
    if (!m_server.listen(QHostAddress::Any, m_settings.port)) {
        feederLog(QStringLiteral("Cannot listen on TCP port %1: %2")
                      .arg(m_settings.port)
                      .arg(m_server.errorString()));
        return false;
    }
    feederLog(QStringLiteral("Listening on TCP port %1").arg(m_settings.port));
    return true;
}

bool FeederServer::reserveDocument()
{
    if (!budgetLeft())
        return false;
    ++m_reserved;
    if (!budgetLeft()) {
        m_server.close();
        // Reported once the session has logged the document it is about to send.
        QTimer::singleShot(0, this, [this]() {
            feederLog(QStringLiteral("Last of the %1 sent (--count), no more connections taken")
                          .arg(documentCount(m_settings.count)));
            emit budgetSpent();
        });
    }
    return true;
}

bool FeederServer::budgetLeft() const
{
    return m_settings.count == 0 || m_reserved < m_settings.count;
}

void FeederServer::acceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (!budgetLeft()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A display that comes back after a drop goes on with the next document, as it would
        // from a server that kept sending; a full pass of --once starts again from the top.
        const int start = m_resumeIndex < m_documents.size() ? m_resumeIndex : 0;
        auto* session = new DisplaySession(socket, ++m_connections, m_documents, start, m_settings, this);
        m_sessions.append(session);
        connect(session, &DisplaySession::ended, this, &FeederServer::sessionEnded);
        session->start();
    }
}

void FeederServer::sessionEnded(DisplaySession* session, int nextIndex)
{
    m_sessions.removeOne(session);
    session->deleteLater();
    m_resumeIndex = nextIndex;
    if (!budgetLeft() && m_sessions.isEmpty()) {
        feederLog(QStringLiteral("Sent %1 in all (--count), stopping").arg(documentCount(m_reserved)));
        emit finished();
    }
}
