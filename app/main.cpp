#include "app/messagehandler.h"
#include "controller/controller.h"
#include "model/listmodel.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

int main(int argc, char** argv)
{
    qInstallMessageHandler(messageHandler);

    QGuiApplication app(argc, argv);
    ListModel listModel;
    Controller controller;

    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("listModel"), &listModel);
    engine.rootContext()->setContextProperty(QStringLiteral("controller"), &controller);
    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));

    app.exec();
    return 0;
}
