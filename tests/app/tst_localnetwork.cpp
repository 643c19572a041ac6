/*
 * Checks the network access manager factory through a real QML engine. An Image pointed at a local
 * TCP server must end in the error state, with no connection reaching the server and one refusal
 * logged. An Image from the resources must still load. Each test builds its own factory and
 * engine, and sets the factory on the engine before creating any component.
 */
#include "app/localnetworkaccessmanagerfactory.h"
#include "support/logcapture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QtTest>

namespace {
// Image.status values.
constexpr int ImageReady = 1;
constexpr int ImageError = 3;
}

// Whatever a document, a setting or the operator puts in a picture's source, the views never
// open a connection of their own.
class TestLocalNetwork : public QObject
{
    Q_OBJECT

private slots:
    void remotePicturesAreRefused();
    void localPicturesStillLoad();
};

void TestLocalNetwork::remotePicturesAreRefused()
{
    QTcpServer server;
    // A server listening on a free local port shows whether a request would have left the process.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    LocalNetworkAccessManagerFactory factory;
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);
    LogCapture log;

    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick 2.5\nImage { source: \"http://127.0.0.1:%1/banner.png\" }")
                          .arg(server.serverPort())
                          .toUtf8(),
        QUrl());
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    QTRY_COMPARE(image->property("status").toInt(), ImageError);
    // Waiting 300 ms after the error gives a late connection time to arrive before the test
    // decides that none came.
    QVERIFY(!server.waitForNewConnection(300));
    int refusals = 0;
    for (const QString& line : log.messages())
        refusals += line.startsWith(QLatin1String("Refused a network request"));
    QCOMPARE(refusals, 1);
}

void TestLocalNetwork::localPicturesStillLoad()
{
    LocalNetworkAccessManagerFactory factory;
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);
    QQmlComponent component(&engine);
    // A qrc URL needs no network, so the image must load with the factory in place.
    component.setData("import QtQuick 2.5\nImage { source: \"qrc:/images/tick.png\" }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    QVERIFY(image);
    QTRY_COMPARE(image->property("status").toInt(), ImageReady);
}

QTEST_MAIN(TestLocalNetwork)
#include "tst_localnetwork.moc"
