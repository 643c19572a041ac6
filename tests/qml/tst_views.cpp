#include "controller/controller.h"
#include "model/listmodel.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <QtQuickTest>

// Gives every test file its own model and controller, built from default settings, and lets the
// tests hand documents to the model as the server link would.
class ViewTestSetup : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void loadDocument(const QVariant& document)
    {
        if (m_model)
            m_model->processJsonDocument(QJsonDocument(QJsonObject::fromVariantMap(document.toMap())));
    }

    // A key press sent to the window of `item`, hence to its focused item; `repeated` makes it a
    // repeat of a key held down, which the test library cannot send. Returns whether any item
    // consumed it.
    Q_INVOKABLE bool sendKey(QQuickItem* item, int key, bool repeated)
    {
        if (!item || !item->window())
            return false;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeated);
        QGuiApplication::sendEvent(item->window(), &press);
        return press.isAccepted();
    }

public slots:
    void applicationAvailable()
    {
        // Before any settings object exists, so that the operator's real settings stay untouched.
        QStandardPaths::setTestModeEnabled(true);
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        QSettings().clear();
        // Owned by the engine, so that they go with the views of the test file that used them.
        m_model = new ListModel(engine);
        auto* controller = new Controller(engine, [] { return QStringList { QStringLiteral("192.168.1.20") }; });
        engine->rootContext()->setContextProperty(QStringLiteral("listModel"), m_model.data());
        engine->rootContext()->setContextProperty(QStringLiteral("controller"), controller);
        engine->rootContext()->setContextProperty(QStringLiteral("testSetup"), this);
    }

private:
    QPointer<ListModel> m_model;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_views, ViewTestSetup)

#include "tst_views.moc"
