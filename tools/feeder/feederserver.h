#pragma once

#include "feederdocument.h"
#include "feedersettings.h"

#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QVector>

class DisplaySession;

// Accepts displays on the TCP port and gives each one a session that plays the documents. Keeps
// the --count budget, shared by all connections, and the place in the list where the next
// connection resumes.
class FeederServer : public QObject
{
    Q_OBJECT

public:
    FeederServer(const QVector<FeederDocument>& documents, const FeederSettings& settings);

    bool listen();
    // A session asks before each document; false once --count documents have gone out in all.
    bool reserveDocument();
    bool budgetLeft() const;

signals:
    // The last document of the --count budget is on its way: no more hellos are needed.
    void budgetSpent();
    // The budget is spent and every display has been let go.
    void finished();

private:
    void acceptConnections();
    void sessionEnded(DisplaySession* session, int nextIndex);

    QTcpServer m_server;
    QVector<FeederDocument> m_documents;
    FeederSettings m_settings;
    QList<DisplaySession*> m_sessions;
    int m_connections = 0;
    int m_reserved = 0;
    int m_resumeIndex = 0;
};
