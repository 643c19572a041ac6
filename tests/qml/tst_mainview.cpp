#include "app/mainview.h"
#include "controller/controller.h"
#include "model/listmodel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>

namespace {
QStringList g_problems;
QtMessageHandler g_previousHandler = nullptr;

// Qt's own notice when a model reset cancels a row that the list was still building in the
// background (its cache buffer); it depends on timing only (slow machines, sanitized builds) and
// says nothing about our views.
bool isQtTimingNotice(const QString& message)
{
    return message.startsWith(QLatin1String("DelegateModel::cancel: index out range"));
}

void collectProblems(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !isQtTimingNotice(message))
        g_problems.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
}

// Loads the real main view with the real model and controller: any QML warning or error, such as
// a broken binding, a missing property or a type that does not load, fails the test.
class TestMainView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        g_previousHandler = qInstallMessageHandler(collectProblems);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void loadsWithoutWarnings()
    {
        ListModel listModel;
        Controller controller(nullptr, [] { return QStringList { QStringLiteral("192.168.1.20") }; });
        QSignalSpy quitSpy(&controller, &Controller::needToQuit);
        QVERIFY(quitSpy.isValid());

        g_problems.clear();
        {
            QQmlApplicationEngine engine;
            connect(&engine, &QQmlEngine::warnings, this, [](const QList<QQmlError>& warnings) {
                for (const QQmlError& warning : warnings)
                    g_problems.append(warning.toString());
            });
            QQuickWindow* window = MainView::load(engine, listModel, controller);
            QCOMPARE(engine.rootObjects().size(), 1);
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->size(), QSize(800, 600));

            // Let the list run a few steps through its delegates, the scrolling and the overlays.
            QTest::qWait(300);
            QJsonObject position {
                { "dataType", "position" },
                { "archerList", QJsonArray { QJsonObject { { "name", "A" }, { "position", "1A" } } } },
            };
            listModel.processJsonDocument(QJsonDocument(position));
            listModel.setDisplayAdvert(true);
            QTest::qWait(100);

            QVERIFY2(g_problems.isEmpty(), qPrintable(g_problems.join(QLatin1Char('\n'))));

            // The advert page's dialog opens in the home folder; cancelling it only writes a line.
            auto* fileDialog = window->findChild<QObject*>(QStringLiteral("fileDialog"));
            QVERIFY(fileDialog);
            QVERIFY(QMetaObject::invokeMethod(fileDialog, "open"));
            auto* dialog = fileDialog->property("dialog").value<QObject*>();
            QVERIFY(dialog);
            QCOMPARE(dialog->property("title").toString(), QStringLiteral("Sélectionnez un fichier"));
            QCOMPARE(dialog->property("folder").toUrl(), QUrl::fromLocalFile(QDir::homePath()));
            QCOMPARE(dialog->property("visible").toBool(), true);
            const QString advertFile = listModel.advertFile();
            QTest::ignoreMessage(QtDebugMsg, "Canceled");
            QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
            QCOMPARE(dialog->property("visible").toBool(), false);
            QCOMPARE(listModel.advertFile(), advertFile);

            // Closing the window only asks the controller to quit.
            window->close();
            QCOMPARE(quitSpy.count(), 1);
            QVERIFY(window->isVisible());
        }
    }
};

QTEST_MAIN(TestMainView)

#include "tst_mainview.moc"
