#include "app/mainview.h"
#include "app/memorytrimmer.h"
#include "app/messagehandler.h"
#include "app/rendererchoice.h"
#include "app/settingsfilecheck.h"
#include "app/signalwatcher.h"
#include "controller/controller.h"
#include "link/hellolistener.h"
#include "link/socketadapter.h"
#include "model/listmodel.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char** argv)
{
    qInstallMessageHandler(messageHandler);

    QGuiApplication app(argc, argv);
    // Before any window: without it a machine with no usable OpenGL aborts on the first frame.
    RendererChoice::apply();
    SettingsFileCheck::checkDefaultStore();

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

    MemoryTrimmer memoryTrimmer;
    QObject::connect(&socketAdapter, &SocketAdapter::incomingJsonDocument, &memoryTrimmer, &MemoryTrimmer::documentArrived);

    if (socketAdapter.isConnected())
        controller.connected();
    else
        controller.disconnected(QString());
    listModel.processJsonDocument(socketAdapter.jsonDocument());
    // After the start-up document: the controller tells the demonstration from a server's results
    // by whether a connection has been made.
    QObject::connect(&listModel, &ListModel::documentShown, &controller, &Controller::documentShown);

    SignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &SignalWatcher::terminationRequested, &controller, &Controller::quit);

    QMetaObject::Connection firstFrame;
    QQmlApplicationEngine engine;
    if (QQuickWindow* window = MainView::load(engine, listModel, controller)) {
        // Says the screen really shows something, whatever renderer draws it.
        firstFrame = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&firstFrame] {
            QObject::disconnect(firstFrame);
            qInfo() << "First frame shown";
        });
    }

    app.exec();

    // Both worker threads end before any object they use is destroyed.
    socketAdapter.quit();
    socketAdapter.wait();
    helloListener.quit();
    helloListener.wait();
    return 0;
}
