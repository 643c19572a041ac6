#include "link/socketadapter.h"
#include "support/logcapture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <atomic>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

namespace {
const QString kLocalHost = QStringLiteral("127.0.0.1");

// A loopback port on which nothing listens: bound, then released.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// A loopback listener whose accept queue is full, so that a further connection attempt hangs
// until its own time-out.
class HangingListener
{
public:
    HangingListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 0);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        for (QTcpSocket& filler : m_fillers) {
            filler.connectToHost(kLocalHost, port);
            filler.waitForConnected(200);
        }
    }
    ~HangingListener() { ::close(m_fd); }
    quint16 port = 0;

private:
    int m_fd = -1;
    QTcpSocket m_fillers[2];
};
}

// The adapter on its own thread against a real server on loopback.
class TestSocketAdapter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentsFromTheStream_data();
    void documentsFromTheStream();
    void oversizedDocumentDroppedAndStreamGoesOn();
    void failedAttemptReportsHostAndPort_data();
    void failedAttemptReportsHostAndPort();
    void portKeepsItsLow16Bits();
    void timeOutThenNewAttemptAtNextHello();
    void newestHelloWaitsBehindAHangingAttempt_data();
    void newestHelloWaitsBehindAHangingAttempt();
    void floodOfHellosToAClosedPort();
    void quitWhileAnAttemptIsWaiting();
    void quitWhileConnected();
    void reconnectsAfterTheServerDrops();
    void helloWhileConnectedOrClosedDoesNothing();
    void aBurstWhileTheDisplayIsBusyGivesTheNewest();

private:
    void connectAdapter(int port);
    QTcpSocket* acceptPeer();
    QList<QJsonDocument> documents(int count);

    QTcpServer* m_server = nullptr;
    SocketAdapter* m_adapter = nullptr;
    // What the main thread receives, through queued connections as the display's objects do (a
    // QSignalSpy would record on the connection thread, racing with the checks).
    QList<QJsonDocument> m_documents;
    int m_connected = 0;
    QStringList m_disconnected;
    int m_closed = 0;
};

void TestSocketAdapter::init()
{
    qRegisterMetaType<QJsonDocument>();
    m_server = new QTcpServer;
    QVERIFY(m_server->listen(QHostAddress::LocalHost));
    m_adapter = new SocketAdapter;
    m_documents.clear();
    m_connected = 0;
    m_disconnected.clear();
    m_closed = 0;
    connect(m_adapter, &SocketAdapter::incomingJsonDocument, this,
        [this](const QJsonDocument& document) { m_documents << document; });
    connect(m_adapter, &SocketAdapter::connected, this, [this] { ++m_connected; });
    connect(m_adapter, &SocketAdapter::disconnected, this, [this](const QString& text) { m_disconnected << text; });
    connect(m_adapter, &SocketAdapter::closed, this, [this] { ++m_closed; });
}

void TestSocketAdapter::cleanup()
{
    QMetaObject::invokeMethod(m_adapter, &SocketAdapter::close, Qt::QueuedConnection);
    m_adapter->quit();
    m_adapter->wait();
    // Signals still queued to the recorders belong to this case, not the next.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    delete m_adapter;
    delete m_server;
}

void TestSocketAdapter::connectAdapter(int port)
{
    // Queued as a hello from the discovery thread would be.
    SocketAdapter* adapter = m_adapter;
    QMetaObject::invokeMethod(adapter, [adapter, port] { adapter->connectToServer(kLocalHost, port); },
        Qt::QueuedConnection);
}

QTcpSocket* TestSocketAdapter::acceptPeer()
{
    if (!m_server->hasPendingConnections() && !m_server->waitForNewConnection(5000))
        return nullptr;
    return m_server->nextPendingConnection();
}

QList<QJsonDocument> TestSocketAdapter::documents(int count)
{
    for (int i = 0; i < 500 && m_documents.size() < count; ++i)
        QTest::qWait(10);
    return m_documents;
}

void TestSocketAdapter::documentsFromTheStream_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("parseErrors");
    QTest::addColumn<bool>("repeatedKeys");

    using Writes = QList<QByteArray>;
    QTest::newRow("two in one segment") << Writes { "{\"n\":1}\x04{\"n\":2}\x04" }
                                        << QStringList { "{\"n\":1}", "{\"n\":2}" } << 0 << false;
    QTest::newRow("one split over many segments")
        << Writes { "{\"dataT", "ype\":\"ran", "king\"}", "\x04" } << QStringList { "{\"dataType\":\"ranking\"}" } << 0
        << false;
    QTest::newRow("pretty-printed, LF") << Writes { "{\n  \"n\": [\n    1\n  ]\n}\n\x04" }
                                        << QStringList { "{\"n\":[1]}" } << 0 << false;
    QTest::newRow("pretty-printed, CR LF") << Writes { "{\r\n  \"n\": 3\r\n}\r\n\x04" } << QStringList { "{\"n\":3}" }
                                           << 0 << false;
    // The first document is handed on at once; the empty one is still waiting to be taken when the
    // next replaces it, so it is dropped unparsed.
    QTest::newRow("two terminators in a row") << Writes { "{\"n\":1}\x04\x04{\"n\":2}\x04" }
                                              << QStringList { "{\"n\":1}", "{\"n\":2}" } << 0 << false;
    QTest::newRow("empty document first") << Writes { "\x04{\"n\":1}\x04" } << QStringList { "{\"n\":1}" } << 1
                                          << false;
    QTest::newRow("array root passed on") << Writes { "[1,2]\x04" } << QStringList { "[1,2]" } << 0 << false;
    QTest::newRow("garbage, then a good document")
        << Writes { "\xff\xfe garbage {{\x04", "{\"n\":4}\x04" } << QStringList { "{\"n\":4}" } << 1 << false;
    // The parser alone would keep the last value too, but lose the memory of the first.
    QTest::newRow("repeated key, last value kept")
        << Writes { "{\"n\":[1],\"n\":2}\x04" } << QStringList { "{\"n\":2}" } << 0 << true;
    // An error inside a member that a later one replaces still makes the document refused.
    QTest::newRow("repeated key, broken literal")
        << Writes { "{\"a\":nullx,\"a\":1}\x04{\"n\":1}\x04" } << QStringList { "{\"n\":1}" } << 1 << false;
    QTest::newRow("repeated key, broken escape")
        << Writes { "{\"a\":\"\\uZZZZ\",\"a\":1}\x04{\"n\":1}\x04" } << QStringList { "{\"n\":1}" } << 1 << false;
    QTest::newRow("repeated key, broken number")
        << Writes { "{\"a\":1e,\"a\":1}\x04{\"n\":1}\x04" } << QStringList { "{\"n\":1}" } << 1 << false;
}

void TestSocketAdapter::documentsFromTheStream()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QStringList, expected);
    QFETCH(int, parseErrors);
    QFETCH(bool, repeatedKeys);

    LogCapture log;
    connectAdapter(m_server->serverPort());
    QTcpSocket* peer = acceptPeer();
    QVERIFY(peer);
    QTRY_COMPARE(m_connected, 1);
    for (const QByteArray& bytes : writes) {
        peer->write(bytes);
        peer->flush();
        QTest::qWait(20); // separate segments
    }
    QStringList received;
    for (const QJsonDocument& document : documents(expected.size()))
        received << QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    QCOMPARE(received, expected);
    QTRY_VERIFY(m_adapter->isConnected());
    QCOMPARE(m_adapter->jsonDocument().toJson(QJsonDocument::Compact), expected.last().toUtf8());

    int errors = 0;
    for (const QString& line : log.messages())
        errors += line.startsWith(QLatin1String("Parsing error:  \"")) && line.contains(QLatin1String("  offset:  "));
    QCOMPARE(errors, parseErrors);
    QCOMPARE(log.contains("Document repeats keys: 1 earlier member(s) ignored, the last of each key kept"),
        repeatedKeys);
    QVERIFY(log.contains("Reading from socket"));

    // The link is one-way: nothing ever comes back from the display.
    QVERIFY(!peer->waitForReadyRead(100));
    QCOMPARE(peer->bytesAvailable(), 0);
}

void TestSocketAdapter::oversizedDocumentDroppedAndStreamGoesOn()
{
    LogCapture log;
    connectAdapter(m_server->serverPort());
    QTcpSocket* peer = acceptPeer();
    QVERIFY(peer);
    const QByteArray huge(StreamFramer::MaxDocumentSize + 1024 * 1024, ' ');
    peer->write("[");
    for (int i = 0; i < huge.size(); i += 1 << 20) {
        peer->write(huge.mid(i, 1 << 20));
        peer->waitForBytesWritten(5000);
    }
    peer->write("]\x04{\"n\":5}\x04");
    peer->flush();
    QCOMPARE(documents(1).size(), 1);
    QCOMPARE(documents(1).at(0).object().value("n").toInt(), 5);
    int warnings = 0;
    for (const QString& line : log.messages())
        warnings += line.startsWith(QLatin1String("Document larger than"));
    QCOMPARE(warnings, 1);
}

void TestSocketAdapter::failedAttemptReportsHostAndPort_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    const quint16 closed = closedPort();
    QTest::newRow("refused") << kLocalHost << int(closed);
    QTest::newRow("refused, port above 65535 shown as received") << kLocalHost << int(closed) + 65536;
    QTest::newRow("empty host") << QString() << 5000;
    // Not a valid host name: refused before any lookup.
    QTest::newRow("host with a place marker") << QStringLiteral("%1") << 5000;
}

void TestSocketAdapter::failedAttemptReportsHostAndPort()
{
    QFETCH(QString, host);
    QFETCH(int, port);

    LogCapture log;
    SocketAdapter* adapter = m_adapter;
    QMetaObject::invokeMethod(adapter, [adapter, host, port] { adapter->connectToServer(host, port); },
        Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(m_disconnected.size(), 1, 7000);
    QCOMPARE(m_disconnected.at(0),
        QStringLiteral("Délai dépassé pour se connecter à VOLARC serveur (hote=") + host + QStringLiteral(", port=")
            + QString::number(port) + QLatin1Char(')'));
    const QStringList failures = log.messages().filter(QRegularExpression("^Cannot connect to VOLARC !"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.at(0).contains(QStringLiteral("host \"%1\", port %2").arg(host, QString::number(port))),
        qPrintable(failures.at(0)));
    QCOMPARE(m_connected, 0);
    QVERIFY(!m_adapter->isConnected());
}

void TestSocketAdapter::portKeepsItsLow16Bits()
{
    connectAdapter(int(m_server->serverPort()) + 65536);
    QVERIFY(acceptPeer());
    QTRY_COMPARE(m_connected, 1);
}

void TestSocketAdapter::timeOutThenNewAttemptAtNextHello()
{
    HangingListener hanging;
    QElapsedTimer clock;
    clock.start();
    connectAdapter(hanging.port);
    QTRY_COMPARE_WITH_TIMEOUT(m_disconnected.size(), 1, 8000);
    QVERIFY2(clock.elapsed() >= SocketAdapter::ConnectTimeoutMs - 100, "the attempt must wait its full time");
    QVERIFY(m_disconnected.at(0).endsWith(QStringLiteral("port=%1)").arg(hanging.port)));

    // A failed attempt must not leave the adapter deaf to the next hello.
    connectAdapter(m_server->serverPort());
    QVERIFY(acceptPeer());
    QTRY_COMPARE(m_connected, 1);
    QTRY_VERIFY(m_adapter->isConnected());
}

void TestSocketAdapter::newestHelloWaitsBehindAHangingAttempt_data()
{
    QTest::addColumn<QList<bool>>("hellos"); // true: the real server, false: the hanging one
    QTest::newRow("the newest hello is tried next") << QList<bool> { false, false, false, true };
    QTest::newRow("the hanging server does not push out the real one") << QList<bool> { false, true, false, false };
}

// A peer announcing a host that drops connection requests must not keep the display from the real
// server for longer than one attempt.
void TestSocketAdapter::newestHelloWaitsBehindAHangingAttempt()
{
    QFETCH(QList<bool>, hellos);

    HangingListener hanging;
    for (bool real : hellos)
        connectAdapter(real ? m_server->serverPort() : hanging.port);
    QTRY_COMPARE_WITH_TIMEOUT(m_connected, 1, SocketAdapter::ConnectTimeoutMs + 3000);
    QVERIFY(acceptPeer());
    // Only the attempt that was under way when the real server announced itself failed.
    QCOMPARE(m_disconnected.size(), 1);
    QVERIFY(m_disconnected.at(0).endsWith(QStringLiteral("port=%1)").arg(hanging.port)));
}

void TestSocketAdapter::floodOfHellosToAClosedPort()
{
    const int hellos = 520;
    const quint16 closed = closedPort();
    LogCapture log;
    for (int i = 0; i < hellos; ++i)
        connectAdapter(closed);
    connectAdapter(m_server->serverPort());
    QTRY_COMPARE(m_connected, 1);
    QVERIFY(acceptPeer());

    // No backlog: hellos that came while an attempt was under way did not each make one.
    QVERIFY2(m_disconnected.size() < hellos / 10, qPrintable(QString::number(m_disconnected.size())));
    // One line for the burst, naming what was tried; the failures after it are counted, not logged.
    const QStringList failures = log.messages().filter(QRegularExpression("^Cannot connect to VOLARC !"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.at(0).contains(QStringLiteral("host \"127.0.0.1\", port %1").arg(closed)),
        qPrintable(failures.at(0)));
}

void TestSocketAdapter::quitWhileAnAttemptIsWaiting()
{
    HangingListener hanging;
    for (int i = 0; i < 5; ++i)
        connectAdapter(hanging.port);
    QMetaObject::invokeMethod(m_adapter, &SocketAdapter::close, Qt::QueuedConnection);
    // Acted on at once: the attempt under way is abandoned, not waited for.
    QTRY_COMPARE(m_closed, 1);
    QCOMPARE(m_disconnected.size(), 0);

    // Once closed, hellos are refused.
    connectAdapter(m_server->serverPort());
    QTest::qWait(300);
    QVERIFY(!m_server->hasPendingConnections());
    QCOMPARE(m_connected, 0);
    QCOMPARE(m_disconnected.size(), 0);
}

void TestSocketAdapter::quitWhileConnected()
{
    connectAdapter(m_server->serverPort());
    QVERIFY(acceptPeer());
    QTRY_COMPARE(m_connected, 1);
    LogCapture log;
    QMetaObject::invokeMethod(m_adapter, &SocketAdapter::close, Qt::QueuedConnection);
    QTRY_COMPARE(m_closed, 1);
    QCOMPARE(m_disconnected.size(), 1);
    QCOMPARE(m_disconnected.at(0), QStringLiteral("Déconnecté de VOLARC serveur"));
    QCOMPARE(log.messages(), (QStringList { "Closing SocketAdapter", "Disconnecting from server" }));
}

void TestSocketAdapter::reconnectsAfterTheServerDrops()
{
    connectAdapter(m_server->serverPort());
    QTcpSocket* first = acceptPeer();
    QVERIFY(first);
    // A document cut short by the drop must not spoil the next connection's first document.
    first->write("{\"n\":1}\x04{\"unfinished\": [1, 2");
    first->flush();
    QCOMPARE(documents(1).size(), 1);
    first->disconnectFromHost();
    QTRY_COMPARE(m_disconnected.size(), 1);
    QCOMPARE(m_disconnected.at(0), QStringLiteral("Déconnecté de VOLARC serveur"));
    QTRY_VERIFY(!m_adapter->isConnected());

    connectAdapter(m_server->serverPort());
    QTcpSocket* second = acceptPeer();
    QVERIFY(second);
    QTRY_COMPARE(m_connected, 2);
    second->write("{\"n\":2}\x04");
    second->flush();
    QCOMPARE(documents(2).size(), 2);
    QCOMPARE(documents(2).at(1).object().value("n").toInt(), 2);
}

void TestSocketAdapter::helloWhileConnectedOrClosedDoesNothing()
{
    connectAdapter(m_server->serverPort());
    QVERIFY(acceptPeer());
    QTRY_COMPARE(m_connected, 1);
    connectAdapter(m_server->serverPort());
    QTest::qWait(300);
    QVERIFY(!m_server->hasPendingConnections());
    QCOMPARE(m_connected, 1);
}

// The main thread is busy (it runs no event) while a burst of documents comes: it then gets the
// newest, and those replaced meanwhile were never parsed.
void TestSocketAdapter::aBurstWhileTheDisplayIsBusyGivesTheNewest()
{
    QList<int> taken; // on the main thread, as the model takes them
    connect(m_adapter, &SocketAdapter::incomingJsonDocument, this,
        [&taken](const QJsonDocument& document) { taken << document.object().value("n").toInt(); });
    std::atomic<int> emitted { 0 }; // on the connection thread: every document parsed and handed on
    connect(m_adapter, &SocketAdapter::incomingJsonDocument, m_adapter, [&emitted] { ++emitted; }, Qt::DirectConnection);
    connectAdapter(m_server->serverPort());
    QTcpSocket* peer = acceptPeer();
    QVERIFY(peer);
    QTRY_COMPARE(m_connected, 1);

    LogCapture log;
    const int total = 300;
    const QByteArray padding(1000, 'x');
    QByteArray burst;
    for (int n = 0; n < total; ++n)
        burst += "{\"n\":" + QByteArray::number(n) + ",\"p\":\"" + padding + "\"}\x04";
    peer->write(burst);
    while (peer->bytesToWrite() > 0)
        QVERIFY(peer->waitForBytesWritten(5000));

    // Still without running the main thread's events: wait until the adapter has read it all.
    const auto bytesRead = [&log] {
        qint64 sum = 0;
        for (const QString& line : log.messages()) {
            if (line.endsWith(QLatin1String(" bytes are available in socket")))
                sum += line.section(QLatin1Char(' '), 0, 0).toLongLong();
        }
        return sum;
    };
    QDeadlineTimer deadline(10000);
    while (bytesRead() < burst.size() && !deadline.hasExpired())
        QThread::msleep(5);
    QCOMPARE(bytesRead(), qint64(burst.size()));

    QTRY_VERIFY(!taken.isEmpty() && taken.last() == total - 1);
    QCOMPARE(taken, (QList<int> { 0, total - 1 }));
    QCOMPARE(emitted.load(), 2);
    QCOMPARE(m_adapter->jsonDocument().object().value("n").toInt(), total - 1);
    QVERIFY(log.contains(QStringLiteral("Dropped %1 document(s) replaced by a newer one before being shown").arg(total - 2)));
    // Reading was never held back and polled: one line per time data came.
    QVERIFY(log.count("Reading from socket") <= log.messages().filter(QRegularExpression(" bytes are available in socket$")).size());
}

QTEST_GUILESS_MAIN(TestSocketAdapter)
#include "tst_socketadapter.moc"
