/*
 * Tests HelloListener both as a parser and as a live discovery thread bound to UDP ports. The
 * parse rows feed HelloListener::parseHello directly, with no socket involved. Every other case
 * builds a listener, records its hello signals on the main thread through record, and sends
 * loopback datagrams with send. They check what is reported and in what order. Some cases hold
 * ports with their own sockets first, to drive the fallback from 5433 to 5434, the timed retry,
 * and quitting while a retry is pending. Each case ends with quit then wait, so the thread is
 * joined before the listener is destroyed.
 */
#include "link/hellolistener.h"
#include "support/logcapture.h"

#include <QUdpSocket>
#include <QtTest>

// Binds the machine-wide hello ports: CTest runs this suite alone.
class TestHelloListener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void garbageDoesNotDelayTheHelloBehindIt();
    void fallsBackTo5434WhenTaken();
    void retriesEveryThreeSecondsWhileBothAreTaken();
    void quitWhileWaitingToRetry();

private:
    // Hellos as the main thread receives them; a QSignalSpy would record on the discovery thread,
    // racing with the checks.
    std::shared_ptr<QList<QVariantList>> record(HelloListener& listener);
    static void send(const QByteArray& datagram, quint16 port);
};

void TestHelloListener::initTestCase()
{
    // Registers QString before any listener thread queues a hello signal carrying a host to the
    // main thread.
    qRegisterMetaType<QString>();
}

std::shared_ptr<QList<QVariantList>> TestHelloListener::record(HelloListener& listener)
{
    // The lambda holds its own copy of the pointer, so the list stays alive after record returns,
    // for as long as the connection or the caller keeps it.
    auto hellos = std::make_shared<QList<QVariantList>>();
    connect(&listener, &HelloListener::hello, this,
        [hellos](const QString& host, int port) { *hellos << QVariantList { host, port }; });
    return hellos;
}

void TestHelloListener::send(const QByteArray& datagram, quint16 port)
{
    QUdpSocket sender;
    // Compares against the full size so that a partly sent datagram fails; for the empty datagram,
    // 0 bytes written is the expected result.
    QCOMPARE(sender.writeDatagram(datagram, QHostAddress::LocalHost, port), qint64(datagram.size()));
}

void TestHelloListener::parse_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    // Host is the fourth comma-separated field and port the sixth, parsed as decimal; the other
    // fields are never checked.
    QTest::newRow("six fields") << QByteArray("VOLARC,1,x,10.0.0.5,y,5000") << true << "10.0.0.5" << 5000;
    QTest::newRow("more than six") << QByteArray("a,b,c,srv.local,e,6000,g,h") << true << "srv.local" << 6000;
    // Neither field is validated beyond being present: an empty host, surrounding spaces and a
    // port above 65535 all pass through unchanged.
    QTest::newRow("empty host passed on") << QByteArray(",,,,,5000") << true << "" << 5000;
    QTest::newRow("host not trimmed") << QByteArray("a,b,c, h ,e,1") << true << " h " << 1;
    QTest::newRow("port above 65535 passed on") << QByteArray("a,b,c,h,e,70000") << true << "h" << 70000;
    QTest::newRow("UTF-8 host") << QByteArray("a,b,c,c\xc3\xa9ur,e,1") << true << QString::fromUtf8("c\xc3\xa9ur") << 1;
    QTest::newRow("five fields") << QByteArray("a,b,c,10.0.0.5,e") << false << "" << 0;
    QTest::newRow("port not decimal") << QByteArray("a,b,c,h,e,0x10") << false << "" << 0;
    QTest::newRow("port not a number") << QByteArray("a,b,c,h,e,port") << false << "" << 0;
    QTest::newRow("empty port") << QByteArray("a,b,c,h,e,") << false << "" << 0;
    // The explicit lengths keep the NUL inside the array. Truncating at the NUL gives "a,b,c,h",
    // four fields, so invalid; in the next row it gives "a,b,c,h,e,5000", so valid with 5000.
    QTest::newRow("NUL before the sixth field") << QByteArray("a,b,c,h\0,e,5000", 15) << false << "" << 0;
    QTest::newRow("NUL after the port") << QByteArray("a,b,c,h,e,5000\0,junk", 20) << true << "h" << 5000;
    QTest::newRow("empty") << QByteArray() << false << "" << 0;
    // Bytes that are not UTF-8 in fields that are never read do not make the hello invalid.
    QTest::newRow("invalid UTF-8") << QByteArray("\xff\xfe,\xff,,h,,12") << true << "h" << 12;
}

void TestHelloListener::parse()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(QString, host);
    QFETCH(int, port);

    QString parsedHost;
    int parsedPort = 0;
    QCOMPARE(HelloListener::parseHello(datagram, &parsedHost, &parsedPort), valid);
    if (valid) {
        QCOMPARE(parsedHost, host);
        QCOMPARE(parsedPort, port);
    }
}

void TestHelloListener::garbageDoesNotDelayTheHelloBehindIt()
{
    HelloListener listener;
    const auto hellos = record(listener);
    // Gives the listener time to bind before anything is sent.
    QTest::qWait(200);
    // Hold the discovery thread so that garbage and a valid hello are queued before one read pass.
    QMetaObject::invokeMethod(&listener, [] { QThread::msleep(300); }, Qt::QueuedConnection);
    // Lets the queued sleep start first, so all four datagrams below arrive while the thread is
    // blocked.
    QTest::qWait(50);
    send("short,datagram", 5433);
    send(QByteArray(), 5433);
    // 2000 bytes with no comma, so it has fewer than six fields.
    send(QByteArray(2000, '\xff'), 5433);
    send("a,b,c,127.0.0.1,e,5000", 5433);
    // Only the last of the four datagrams is valid, so exactly one hello is expected, and it is
    // not held back by the three before it.
    QTRY_COMPARE(hellos->count(), 1);
    QCOMPARE(hellos->at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(hellos->at(0).at(1).toInt(), 5000);

    // Garbage followed by hellos in quick succession: each valid one is reported, in order.
    for (int i = 0; i < 20; ++i) {
        send("garbage", 5433);
        send("a,b,c,h" + QByteArray::number(i) + ",e,1", 5433);
    }
    // One from the first batch plus one per loop pass: 1 + 20 = 21, the last being h19.
    QTRY_COMPARE(hellos->count(), 21);
    QCOMPARE(hellos->last().at(0).toString(), QStringLiteral("h19"));
    listener.quit();
    listener.wait();
}

void TestHelloListener::fallsBackTo5434WhenTaken()
{
    QUdpSocket taken;
    // DontShareAddress keeps the listener from binding 5433 alongside this socket, forcing the
    // fallback.
    QVERIFY(taken.bind(QHostAddress::Any, 5433, QUdpSocket::DontShareAddress));
    LogCapture log;
    HelloListener listener;
    const auto hellos = record(listener);
    QTRY_VERIFY(log.contains("Hello listener started"));
    // Compared verbatim and in order, including the double space before the port number.
    QCOMPARE(log.messages(), (QStringList { "Hello Listener: Binding to socket", "Cannot init udp socket on port  5433",
                                 "Hello listener started" }));
    // Only the fallback port is bound, so the hello must be sent to 5434.
    send("a,b,c,host,e,7", 5434);
    QTRY_COMPARE(hellos->count(), 1);
    listener.quit();
    listener.wait();
}

void TestHelloListener::retriesEveryThreeSecondsWhileBothAreTaken()
{
    auto taken = std::make_unique<QUdpSocket>();
    QUdpSocket takenToo;
    QVERIFY(taken->bind(QHostAddress::Any, 5433, QUdpSocket::DontShareAddress));
    QVERIFY(takenToo.bind(QHostAddress::Any, 5434, QUdpSocket::DontShareAddress));
    LogCapture log;
    HelloListener listener;
    const auto hellos = record(listener);
    QTRY_COMPARE(log.count("Hello listener started"), 1);
    QCOMPARE(log.messages(), (QStringList { "Hello Listener: Binding to socket", "Cannot init udp socket on port  5433",
                                 "Cannot init udp socket on port  5434", "Hello listener started" }));

    QElapsedTimer clock;
    clock.start();
    // Allows 1500 ms of slack past the retry interval for the second pass to be logged.
    QTRY_COMPARE_WITH_TIMEOUT(log.count("Hello listener started"), 2, HelloListener::RetryIntervalMs + 1500);
    // The lower bound, less 500 ms of tolerance, shows the retry did not come early.
    QVERIFY(clock.elapsed() >= HelloListener::RetryIntervalMs - 500);
    // The second pass failed on 5434 as well, so both ports were tried again.
    QCOMPARE(log.count("Cannot init udp socket on port  5434"), 2);

    // Destroying the socket closes it and frees 5433.
    taken.reset(); // 5433 comes free: the next retry takes it
    QTRY_COMPARE_WITH_TIMEOUT(log.count("Hello listener started"), 3, HelloListener::RetryIntervalMs + 1500);
    // The count stays at 2 because the third pass bound 5433 at the first try.
    QCOMPARE(log.count("Cannot init udp socket on port  5433"), 2);
    send("a,b,c,back,e,9", 5433);
    QTRY_COMPARE(hellos->count(), 1);
    QCOMPARE(hellos->at(0).at(0).toString(), QStringLiteral("back"));
    listener.quit();
    listener.wait();
}

// Ports of its own, so this case does not depend on the machine-wide ones.
void TestHelloListener::quitWhileWaitingToRetry()
{
    QUdpSocket taken;
    QUdpSocket takenToo;
    // Port 0 lets the system pick free ports, which the listener is then given as its two ports.
    QVERIFY(taken.bind(QHostAddress::Any, 0, QUdpSocket::DontShareAddress));
    QVERIFY(takenToo.bind(QHostAddress::Any, 0, QUdpSocket::DontShareAddress));
    LogCapture log;
    {
        // The ports are passed primary first: the log shows the first one tried before the second.
        HelloListener listener(taken.localPort(), takenToo.localPort());
        QTRY_COMPARE(log.count("Hello listener started"), 1);
        listener.quit();
        // A hang is the CTest time-out's to catch: no bound of our own to miss on a loaded machine.
        QVERIFY(listener.wait());
    }
    // The single round of messages shows no retry ran between the quit and the thread ending.
    QCOMPARE(log.messages(),
        (QStringList { "Hello Listener: Binding to socket",
            QStringLiteral("Cannot init udp socket on port  %1").arg(taken.localPort()),
            QStringLiteral("Cannot init udp socket on port  %1").arg(takenToo.localPort()), "Hello listener started" }));
}

QTEST_GUILESS_MAIN(TestHelloListener)
#include "tst_hellolistener.moc"
