/*
 * Builds the display's screen in the given engine, installing the local-only network factory and
 * both context objects before main.qml loads.
 */
#include "app/mainview.h"

#include "app/localnetworkaccessmanagerfactory.h"
#include "controller/controller.h"
#include "model/listmodel.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QUrl>

QQuickWindow* MainView::load(QQmlApplicationEngine& engine, ListModel& listModel, Controller& controller)
{
    // Outlives every engine; it holds no state of its own.
    static LocalNetworkAccessManagerFactory networkFactory;
    // Set before load, so every request made by the loaded QML goes through the factory.
    engine.setNetworkAccessManagerFactory(&networkFactory);
    engine.rootContext()->setContextProperty(QStringLiteral("listModel"), &listModel);
    engine.rootContext()->setContextProperty(QStringLiteral("controller"), &controller);
    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    // Also null when the first root object is not a QQuickWindow.
    return engine.rootObjects().isEmpty() ? nullptr
                                          : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
}
