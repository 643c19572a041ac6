#include "app/mainview.h"
#include "app/messagehandler.h"
#include "app/signalwatcher.h"
#include "controller/controller.h"
#include "link/hellolistener.h"
#include "link/socketadapter.h"
#include "model/listmodel.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
    qInstallMessageHandler(messageHandler);

    QGuiApplication app(argc, argv);
    {
        // QSettings falls back to defaults silently: say so when the operator's file is unusable.
        const QSettings settings;
        const QFileInfo file(settings.fileName());
        if (file.exists() && (file.isDir() || !file.isReadable()))
            qWarning() << "The settings file" << settings.fileName() << "cannot be read: defaults are used";
        else if (settings.status() == QSettings::FormatError)
            qWarning() << "The settings file" << settings.fileName() << "is damaged: defaults are used where needed";
    }

    HelloListener helloListener;
    SocketAdapter socketAdapter;
    QObject::connect(&helloListener, &HelloListener::hello, &socketAdapter, &SocketAdapter::connectToServer);

    ListModel listModel;
    Controller controller;

    QObject::connect(&socketAdapter, &SocketAdapter::incomingJsonDocument, &listModel, &ListModel::processJsonDocument);
    QObject::connect(&socketAdapter, &SocketAdapter::connected, &controller, &Controller::connected);
    QObject::connect(&socketAdapter, &SocketAdapter::disconnected, &controller, &Controller::disconnected);
    QObject::connect(&controller, &Controller::needToQuit, &socketAdapter, &SocketAdapter::close);
    QObject::connect(&socketAdapter, &SocketAdapter::closed, &app, &QGuiApplication::quit);

#ifdef __GLIBC__
    // Each document churns megabytes of rows and delegates, and glibc keeps the freed pages resident
    // up to the heap's highest mark so far: give them back some time after documents come. A trim
    // takes a few milliseconds on the main thread, so at most one every 10 s.
    QTimer trimTimer;
    trimTimer.setSingleShot(true);
    trimTimer.setInterval(10000);
    QObject::connect(&trimTimer, &QTimer::timeout, [] { malloc_trim(0); });
    QObject::connect(&socketAdapter, &SocketAdapter::incomingJsonDocument, &trimTimer, [&trimTimer] {
        if (!trimTimer.isActive())
            trimTimer.start();
    });
#endif

    if (socketAdapter.isConnected())
        controller.connected();
    else
        controller.disconnected(QString());
    listModel.processJsonDocument(socketAdapter.jsonDocument());

    SignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &SignalWatcher::terminationRequested, &controller, &Controller::quit);

    QQmlApplicationEngine engine;
    MainView::load(engine, listModel, controller);

    app.exec();

    // Both worker threads end before any object they use is destroyed.
    socketAdapter.quit();
    socketAdapter.wait();
    helloListener.quit();
    helloListener.wait();
    return 0;
}
