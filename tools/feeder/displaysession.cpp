/*
 * Drives one display connection: start logs the peer and sends the first document, and each fully
 * written frame arms a single-shot interval timer that calls sendNext again. A frame, a document
 * or a broken copy of the last one plus a closing 0x04, is written whole or, when a segment size
 * is set, in pieces spaced by a second timer. The FeederServer decides through reserveDocument and
 * budgetLeft whether more may be sent, and ended reports the index that would have come next.
 */
#include "displaysession.h"

#include "feederlog.h"
#include "feederserver.h"
#include "jsonlayout.h"

#include <QTcpSocket>

namespace {
const char EndOfDocument = '\x04';
}

DisplaySession::DisplaySession(QTcpSocket* socket, int number, const QVector<FeederDocument>& documents,
    int startIndex, const FeederSettings& settings, FeederServer* server)
    : QObject(server)
    , m_socket(socket)
    , m_number(number)
    , m_documents(documents)
    , m_settings(settings)
    , m_server(server)
    , m_nextIndex(startIndex)
{
    // Reparenting makes the socket go with the session.
    m_socket->setParent(this);
    // Small writes must leave at once, each in its own segment, not be merged by Nagle's algorithm.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_intervalTimer.setSingleShot(true);
    m_segmentTimer.setSingleShot(true);
    connect(&m_intervalTimer, &QTimer::timeout, this, &DisplaySession::sendNext);
    connect(&m_segmentTimer, &QTimer::timeout, this, &DisplaySession::writeSegment);
    connect(m_socket, &QTcpSocket::disconnected, this, &DisplaySession::socketDisconnected);
    // The display never talks; whatever a test client sends is thrown away.
    connect(m_socket, &QTcpSocket::readyRead, m_socket, [this]() { m_socket->readAll(); });
}

void DisplaySession::start()
{
    // The server listens on both IP versions, so an IPv4 peer comes as a mapped IPv6 address.
    bool isIPv4 = false;
    const quint32 ipv4 = m_socket->peerAddress().toIPv4Address(&isIPv4);
    const QString peer = isIPv4 ? QHostAddress(ipv4).toString() : m_socket->peerAddress().toString();
    feederLog(
        QStringLiteral("Display %1 connected from %2:%3").arg(m_number).arg(peer).arg(m_socket->peerPort()));
    sendNext();
}

QString DisplaySession::prefix() const
{
    return QStringLiteral("Display %1: ").arg(m_number);
}

void DisplaySession::sendNext()
{
    if (m_ended || m_socket->state() != QAbstractSocket::ConnectedState)
        return;

    // A broken document takes a regular one's turn once brokenEvery documents have gone since the
    // last: with brokenEvery 2 the order is doc, doc, broken, doc, doc, broken; it neither
    // advances the index nor counts in m_sent.
    if (m_settings.brokenEvery > 0 && m_sinceBroken >= m_settings.brokenEvery && !m_lastText.isEmpty()) {
        m_sinceBroken = 0;
        const QByteArray broken = JsonLayout::broken(m_lastText);
        feederLog(prefix() + QStringLiteral("sent a broken document (%1 bytes)").arg(broken.size() + 1));
        m_frameIsDocument = false;
        writeFrame(broken + EndOfDocument);
        return;
    }

    // With once, the list is sent a single time and the session then stays idle without closing.
    if (m_settings.once && m_nextIndex >= m_documents.size()) {
        feederLog(prefix()
            + QStringLiteral("all %1 sent once, connection left open")
                  .arg(documentCount(m_documents.size())));
        return;
    }
    if (!m_server->reserveDocument()) {
        closeConnection(QStringLiteral("--count reached"));
        return;
    }

    const FeederDocument& document = m_documents.at(m_nextIndex);
    // Without once the index wraps, so with 3 documents it goes 0, 1, 2, 0; with once it keeps
    // growing, so the check above ends the run.
    m_nextIndex = m_settings.once ? m_nextIndex + 1 : (m_nextIndex + 1) % m_documents.size();
    ++m_sent;
    ++m_sinceBroken;
    m_lastText = document.text;
    const int bytes = document.text.size() + 1;
    // The segment count is rounded up: 1001 bytes with segment 400 gives (1001 + 399) / 400 = 3.
    const QString segments = m_settings.segment > 0
        ? QStringLiteral(" in %1 segments").arg((bytes + m_settings.segment - 1) / m_settings.segment)
        : QString();
    feederLog(prefix()
        + QStringLiteral("sent %1 (%2, %3 bytes%4), document %5 on this connection")
              .arg(document.name, document.dataType, QString::number(bytes), segments,
                  QString::number(m_sent)));
    m_frameIsDocument = true;
    writeFrame(document.text + EndOfDocument);
}

void DisplaySession::writeFrame(const QByteArray& frame)
{
    if (m_settings.segment <= 0) {
        m_socket->write(frame);
        frameWritten();
        return;
    }
    m_pending = frame;
    writeSegment();
}

void DisplaySession::writeSegment()
{
    if (m_ended || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Each call takes the next segment off the front of m_pending; flush pushes it out now so the
    // display gets the pieces apart.
    m_socket->write(m_pending.left(m_settings.segment));
    m_pending.remove(0, m_settings.segment);
    m_socket->flush();
    if (m_pending.isEmpty())
        frameWritten();
    else
        m_segmentTimer.start(m_settings.segmentDelay);
}

void DisplaySession::frameWritten()
{
    // The drop is checked only after a regular document, never after a broken frame.
    if (m_frameIsDocument && m_settings.dropAfter > 0 && m_sent >= m_settings.dropAfter) {
        closeConnection(
            QStringLiteral("dropping the connection after %1 (--drop-after)").arg(documentCount(m_sent)));
        return;
    }
    if (!m_server->budgetLeft()) {
        closeConnection(QStringLiteral("--count reached"));
        return;
    }
    m_intervalTimer.start(m_settings.interval);
}

void DisplaySession::closeConnection(const QString& why)
{
    feederLog(prefix() + why);
    m_intervalTimer.stop();
    m_segmentTimer.stop();
    // Whatever is still buffered goes out before the connection closes.
    m_socket->disconnectFromHost();
}

void DisplaySession::socketDisconnected()
{
    // The guard keeps the cleanup and the ended signal to one run even if disconnected comes
    // again.
    if (m_ended)
        return;
    m_ended = true;
    m_intervalTimer.stop();
    m_segmentTimer.stop();
    feederLog(QStringLiteral("Display %1 disconnected after %2").arg(m_number).arg(documentCount(m_sent)));
    emit ended(this, m_nextIndex);
}
