// Renders the display with one scoreboard document and writes the window to a PNG file, to look
// at the views without a scoring server.

#include "app/mainview.h"
#include "app/messagehandler.h"
#include "controller/controller.h"
#include "model/listmodel.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A nested event loop rather than a sleep, so that timers, animations and rendering keep running
// while it waits.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits until the list has begun `steps` more scroll steps, or until the time a step takes has
// passed that many times over with room to spare (a list that fits never steps).
void waitForSteps(QObject* list, int steps, int stepMs)
{
    // A missing list or zero steps returns at once, with no wait.
    if (!list || steps <= 0)
        return;
    QEventLoop loop;
    int seen = 0;
    // rowIndex is read through the QML property system. Its value only changes as the list steps.
    const QQmlProperty rowIndex(list, QStringLiteral("rowIndex"));
    QTimer poll;
    int last = rowIndex.read().toInt();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const int now = rowIndex.read().toInt();
        if (now != last) {
            // A forward move counts by its size. A backward move, such as a return to the top,
            // counts as one step.
            seen += now > last ? now - last : 1;
            last = now;
        }
        if (seen >= steps)
            loop.quit();
    });
    poll.start(5);
    // Example: 3 steps of 4000 ms give a limit of 25000 ms. The loop ends at whichever comes
    // first, this limit or the counted steps.
    QTimer::singleShot(steps * stepMs * 2 + 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Reads a scoreboard document; says why on standard error when it cannot.
bool readDocument(const QString& path, QJsonDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot open %s\n", qPrintable(path));
        return false;
    }
    QJsonParseError error;
    // document is assigned even when parsing fails. Callers stop on false and never use it then.
    document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        std::fprintf(stderr, "%s is not JSON: %s\n", qPrintable(path), qPrintable(error.errorString()));
        return false;
    }
    return true;
}

// Returns once the window has drawn a frame from now on, or after `limitMs` at most.
void waitForFrame(QQuickWindow* window, int limitMs)
{
    QEventLoop loop;
    // The connection is made before update() asks for a frame, so the swap that follows cannot be
    // missed.
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
}

// Opens the configuration panel as a click on the list does, then shows page `page` as a press on
// its tab does, and lets the page and tab animations end.
bool openPanel(QQuickWindow* window, Controller& controller, const QString& page)
{
    bool ok = false;
    const int index = page.toInt(&ok);
    auto* panel = window->findChild<QQuickItem*>(QStringLiteral("configPanel"));
    auto* pages = window->findChild<QObject*>(QStringLiteral("flickablePanel"));
    // The page is checked before the panel, so a bad number is reported even when the panel is
    // missing.
    if (!ok || index < 0 || index >= Controller::PageCount) {
        std::fprintf(stderr, "--panel takes a page number from 0 to %d, not %s\n", Controller::PageCount - 1,
            qPrintable(page));
        return false;
    }
    if (!panel || !panel->parentItem() || !pages) {
        std::fprintf(stderr, "The configuration panel was not found\n");
        return false;
    }
    // Toggling only a hidden panel keeps an already open panel from being closed.
    if (!panel->isVisible())
        QMetaObject::invokeMethod(panel->parentItem(), "toggleConfigPanel");
    // Both the controller's page and the flickable's selected index are set, as a tab press
    // changes both.
    controller.setPanelPage(index);
    QMetaObject::invokeMethod(pages, "setSelectedIndex", Q_ARG(QVariant, index));
    // 1.5 seconds lets the page and tab animations finish before the picture.
    spin(1500);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Decided before anything reads the settings store: by default the operator's settings are
    // neither read nor changed.
    bool keepSettings = false;
    // argv is scanned by hand because the choice must be made before QGuiApplication is built. The
    // parser only declares --keep-settings so that it is accepted.
    for (int i = 1; i < argc; ++i)
        keepSettings = keepSettings || std::strcmp(argv[i], "--keep-settings") == 0;
    std::unique_ptr<QTemporaryDir> settingsDir;
    if (!keepSettings) {
        settingsDir = std::make_unique<QTemporaryDir>();
        // Pointing XDG_CONFIG_HOME at a temporary directory sends every settings read and write
        // there. settingsDir outlives app and removes the directory when main returns.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir->path()));
    }

    // Installed before the application exists, so messages from its start-up also go through the
    // handler.
    qInstallMessageHandler(messageHandler);
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a picture of the display showing a scoreboard document."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("document"), QStringLiteral("JSON scoreboard document to show"));
    const QCommandLineOption outputOption({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("PNG file to write (default snapshot.png)."), QStringLiteral("file"),
        QStringLiteral("snapshot.png"));
    const QCommandLineOption waitOption(QStringLiteral("wait"),
        QStringLiteral("Milliseconds to wait before the picture is taken (default 500)."), QStringLiteral("ms"),
        QStringLiteral("500"));
    const QCommandLineOption stepsOption(QStringLiteral("steps"),
        QStringLiteral("Scroll steps to let pass before waiting."), QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption widthOption(QStringLiteral("width"), QStringLiteral("Window width."),
        QStringLiteral("pixels"));
    const QCommandLineOption heightOption(QStringLiteral("height"), QStringLiteral("Window height."),
        QStringLiteral("pixels"));
    const QCommandLineOption keepOption(QStringLiteral("keep-settings"),
        QStringLiteral("Use and change the real settings store."));
    const QCommandLineOption panelOption(QStringLiteral("panel"),
        QStringLiteral("Open the configuration panel on page N (0 help, 1 settings, 2 marquee, 3 advert, 4 display)."),
        QStringLiteral("N"));
    const QCommandLineOption connectedOption(QStringLiteral("connected"),
        QStringLiteral("Draw the screen as spectators see it once the scoring server is connected (no waiting "
                       "message, no busy ring)."));
    const QCommandLineOption advertOption(QStringLiteral("advert"),
        QStringLiteral("Show the advert block once per loop, with this picture (a file path, or \"\" for the "
                       "placeholder)."),
        QStringLiteral("file"));
    const QCommandLineOption rowHeightOption(QStringLiteral("row-height"),
        QStringLiteral("Row height, 15 to 150, as the Up and Down keys set it."), QStringLiteral("pixels"));
    const QCommandLineOption thenOption(QStringLiteral("then"),
        QStringLiteral("A second document, shown once the first is on screen: the lines it changes are marked."),
        QStringLiteral("document"));
    const QCommandLineOption offlineOption(QStringLiteral("offline"),
        QStringLiteral("Show the document as results from a server, then lose the connection with the results "
                       "kept on screen (the offline badge shows)."));
    const QCommandLineOption rotationOption(QStringLiteral("rotation"),
        QStringLiteral("Turn the view by 0, 90, 180 or 270 degrees, as the display page does."), QStringLiteral("degrees"));
    const QCommandLineOption marginOption(QStringLiteral("margin"),
        QStringLiteral("Inset the view by 0 to 10 percent on each side, as the display page does; with --panel the "
                       "frame of the edges shows."),
        QStringLiteral("percent"));
    parser.addOptions({ outputOption, waitOption, stepsOption, widthOption, heightOption, keepOption, panelOption,
        connectedOption, advertOption, rowHeightOption, thenOption, offlineOption, rotationOption, marginOption });
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    QJsonDocument document;
    // Only the first positional argument is read. Without one, no document is processed and the
    // empty display is drawn.
    if (!positional.isEmpty() && !readDocument(positional.first(), document))
        return 1;
    QJsonDocument nextDocument;
    if (parser.isSet(thenOption) && !readDocument(parser.value(thenOption), nextDocument))
        return 1;

    ListModel listModel;
    Controller controller;
    // Connected before any document is processed, so the controller hears of the first one.
    QObject::connect(&listModel, &ListModel::documentShown, &controller, &Controller::documentShown);
    const auto number = [&parser](const QCommandLineOption& option, int* value) {
        bool ok = false;
        *value = parser.value(option).toInt(&ok);
        if (!ok)
            std::fprintf(stderr, "--%s takes a number, not %s\n", qPrintable(option.names().first()),
                qPrintable(parser.value(option)));
        return ok;
    };
    if (parser.isSet(rotationOption)) {
        int rotation = 0;
        if (!number(rotationOption, &rotation))
            return 1;
        // The value is read back. If the controller did not keep it, the program ends with code 1.
        controller.setRotation(rotation);
        if (controller.rotation() != rotation)
            return 1;
    }
    if (parser.isSet(marginOption)) {
        int margin = 0;
        if (!number(marginOption, &margin))
            return 1;
        controller.setMargin(margin);
        if (controller.margin() != margin)
            return 1;
    }
    const bool offline = parser.isSet(offlineOption);
    // The controller is marked connected before the document is loaded, so the document arrives as
    // server results. It is disconnected only after processing, so the kept results stay on
    // screen.
    if (offline) {
        controller.setKeepResultsOffline(true);
        controller.connected();
    }
    QQmlApplicationEngine engine;
    // A null window means the QML could not be loaded.
    QQuickWindow* window = MainView::load(engine, listModel, controller);
    if (!window)
        return 1;
    if (parser.isSet(widthOption))
        window->setWidth(parser.value(widthOption).toInt());
    if (parser.isSet(heightOption))
        window->setHeight(parser.value(heightOption).toInt());
    if (parser.isSet(rowHeightOption)) {
        const int wanted = parser.value(rowHeightOption).toInt();
        // Stepped as the keys do, so that the bounds hold; a step that changes nothing ends it.
        for (int before = -1; listModel.rowHeight() != wanted && listModel.rowHeight() != before;) {
            before = listModel.rowHeight();
            if (wanted > before)
                listModel.incRowHeight();
            else
                listModel.decRowHeight();
        }
    }
    if (parser.isSet(connectedOption))
        controller.connected();
    if (parser.isSet(advertOption)) {
        const QString picture = parser.value(advertOption);
        // An empty path gives a null string, which selects the placeholder. Any other path becomes
        // an absolute file URL, so relative paths work.
        listModel.setAdvertFile(picture.isEmpty() ? QString() : QUrl::fromLocalFile(QFileInfo(picture).absoluteFilePath()).toString());
        listModel.setDisplayAdvert(true);
    }
    // Lets the window come up and settle before the first document arrives.
    spin(200);

    if (!document.isNull())
        listModel.processJsonDocument(document);
    if (offline)
        controller.disconnected(QString());

    // controller.speed() is passed as the time one scroll step takes.
    waitForSteps(window->findChild<QObject*>(QStringLiteral("scrollingList")), parser.value(stepsOption).toInt(),
        controller.speed());
    // The first wait puts the first document on screen before the second replaces it, so the lines
    // it changes are marked. The second wait lets that marking be drawn.
    if (!nextDocument.isNull()) {
        waitForFrame(window, 2000);
        listModel.processJsonDocument(nextDocument);
        waitForFrame(window, 2000);
    }
    // The panel opens last, over the list as it stands after the documents and the scrolling.
    if (parser.isSet(panelOption) && !openPanel(window, controller, parser.value(panelOption)))
        return 1;
    // The --wait delay comes after everything else, just before the grab.
    spin(parser.value(waitOption).toInt());

    QImage picture = window->grabWindow();
    // The software renderer cannot read back from every platform's backing store (offscreen);
    // the screen can.
    if (picture.isNull() && window->screen())
        picture = window->screen()->grabWindow(window->winId()).toImage();
    const QString output = parser.value(outputOption);
    // An empty grab and a failed save give the same message and exit code.
    if (picture.isNull() || !picture.save(output, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(output));
        return 1;
    }
    // Prints the file name and picture size on standard output when the picture is saved.
    std::printf("%s: %dx%d\n", qPrintable(output), picture.width(), picture.height());
    return 0;
}
