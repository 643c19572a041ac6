#pragma once

class Controller;
class ListModel;
class QQmlApplicationEngine;
class QQuickWindow;

// The display's screen: qrc:/qml/main.qml bound to the model and the controller, in an engine that
// may load local files only. The program, its tests, the snapshot tool and the benchmarks all load
// it this way, so they all look at the same screen.
class MainView
{
public:
    // The window, or nullptr when the view did not load.
    static QQuickWindow* load(QQmlApplicationEngine& engine, ListModel& listModel, Controller& controller);
};
