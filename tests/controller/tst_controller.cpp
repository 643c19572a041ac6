/*
 * Unit tests for Controller, each built on an empty settings store and fed a fixed or changing
 * address list, and in one test a fake clock. A table of every persisted setting pairs its store
 * key with a getter, a setter and its change signal, so one data-driven test checks the set, store
 * and announce order for all of them. Other tests check bounded steps, persistence over a new
 * Controller, fallbacks for unusable stored values, the marquee length cap and the connection
 * status texts. A final test plays through timed connect, lose and document events to check the
 * waiting overlays and the offline badge.
 */
#include "controller/controller.h"
#include "support/logcapture.h"

#include <QtTest>

#include <functional>

namespace {
// Each persisted setting: its key, how to read it, and how to set it through the controller.
struct Setting {
    // Store key, also used as the data tag and the key for setting() lookups.
    const char* key;
    // Returns the controller's current value wrapped in a QVariant, so all settings compare the
    // same way.
    std::function<QVariant(const Controller&)> read;
    // Converts the QVariant to the setting's own type before calling the controller's setter.
    std::function<void(Controller&, const QVariant&)> write;
    // Old-style SIGNAL() signature string, usable both by QSignalSpy and by string-based
    // connect().
    const char* signal;
};

// Finds the table entry by key with a linear search; an unknown key aborts the whole test run
// through qFatal, so every key used in the data rows must appear here.
Setting setting(const QString& key)
{
    // Built once on the first call and reused by every later lookup.
    static const QList<Setting> all {
        { "fontRatio", [](const Controller& c) { return QVariant(c.fontRatio()); },
            [](Controller& c, const QVariant& v) { c.setFontRatio(v.toInt()); }, SIGNAL(fontRatioChanged(int)) },
        { "speed", [](const Controller& c) { return QVariant(c.speed()); },
            [](Controller& c, const QVariant& v) { c.setSpeed(v.toInt()); }, SIGNAL(speedChanged(int)) },
        { "marquee", [](const Controller& c) { return QVariant(c.marquee()); },
            [](Controller& c, const QVariant& v) { c.setMarquee(v.toString()); }, SIGNAL(marqueeChanged(QString)) },
        { "displayMarquee", [](const Controller& c) { return QVariant(c.displayMarquee()); },
            [](Controller& c, const QVariant& v) { c.setDisplayMarquee(v.toBool()); },
            SIGNAL(displayMarqueeChanged(bool)) },
        { "positionChecked", [](const Controller& c) { return QVariant(c.positionChecked()); },
            [](Controller& c, const QVariant& v) { c.setPositionChecked(v.toBool()); },
            SIGNAL(positionCheckedChanged(bool)) },
        { "progressChecked", [](const Controller& c) { return QVariant(c.progressChecked()); },
            [](Controller& c, const QVariant& v) { c.setProgressChecked(v.toBool()); },
            SIGNAL(progressCheckedChanged(bool)) },
        { "trendChecked", [](const Controller& c) { return QVariant(c.trendChecked()); },
            [](Controller& c, const QVariant& v) { c.setTrendChecked(v.toBool()); },
            SIGNAL(trendCheckedChanged(bool)) },
        { "keepResultsOffline", [](const Controller& c) { return QVariant(c.keepResultsOffline()); },
            [](Controller& c, const QVariant& v) { c.setKeepResultsOffline(v.toBool()); },
            SIGNAL(keepResultsOfflineChanged(bool)) },
        { "signalChanges", [](const Controller& c) { return QVariant(c.signalChanges()); },
            [](Controller& c, const QVariant& v) { c.setSignalChanges(v.toBool()); },
            SIGNAL(signalChangesChanged(bool)) },
        { "rotation", [](const Controller& c) { return QVariant(c.rotation()); },
            [](Controller& c, const QVariant& v) { c.setRotation(v.toInt()); }, SIGNAL(rotationChanged(int)) },
        { "margin", [](const Controller& c) { return QVariant(c.margin()); },
            [](Controller& c, const QVariant& v) { c.setMargin(v.toInt()); }, SIGNAL(marginChanged(int)) },
        { "panelPage", [](const Controller& c) { return QVariant(c.panelPage()); },
            [](Controller& c, const QVariant& v) { c.setPanelPage(v.toInt()); }, SIGNAL(panelPageChanged(int)) },
        { "fullScreen", [](const Controller& c) { return QVariant(c.fullScreen()); },
            [](Controller& c, const QVariant& v) { c.setFullScreen(v.toBool()); }, SIGNAL(fullScreenChanged(bool)) },
    };
    for (const Setting& s : all)
        if (key == QLatin1String(s.key))
            return s;
    qFatal("no such setting");
}

// Reads the store at the moment a change signal arrives.
class StoreProbe : public QObject
{
    Q_OBJECT
public:
    explicit StoreProbe(const QString& key)
        : m_key(key)
    {
    }
    QVariant stored;
public slots:
    void record() { stored = QSettings().value(m_key); }

private:
    QString m_key;
};

// Counts captured log lines that contain the text anywhere, so a warning logged twice gives 2, not
// 1.
int linesContaining(const LogCapture& log, const QString& part)
{
    int count = 0;
    for (const QString& line : log.messages())
        count += line.contains(part) ? 1 : 0;
    return count;
}

// Builds the address source handed to Controller: it always returns the same list and, when calls
// is given, counts each time the controller asks for addresses.
Controller::AddressSource addresses(const QStringList& list, int* calls = nullptr)
{
    // The list is copied into the lambda, but calls is a raw pointer, so the counter must outlive
    // the controller that holds the source.
    return [list, calls] {
        if (calls)
            ++*calls;
        return list;
    };
}
}

// Each test slot gets a fresh, empty store from init(), and slots with a _data partner run once
// per data row.
class TestController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaults();
    void settingPattern_data();
    void settingPattern();
    void steps_data();
    void steps();
    void storedValuesSurviveARestart();
    void unusableStoredValuesFallBack_data();
    void unusableStoredValuesFallBack();
    void marqueeIsBounded_data();
    void marqueeIsBounded();
    void quitOnlyAsks();
    void statusSituations_data();
    void statusSituations();
    void connectionStopsAndRestartsTheEvaluation();
    void networkAppearsWithinAnEvaluationPeriod();
    void offlineResults_data();
    void offlineResults();
};

void TestController::initTestCase()
{
    // From here on QStandardPaths gives its test-mode locations, keeping the store these tests
    // clear and fill apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestController::init()
{
    // Clearing before every test and every data row means a Controller only ever sees what that
    // row stored.
    QSettings().clear();
}

void TestController::defaults()
{
    // With nothing stored, these are the built-in defaults; later tests rely on them, for example
    // the default speed 700 that decSpeed turns into 690.
    Controller controller(nullptr, addresses({}));
    QCOMPARE(controller.fontRatio(), 90);
    QCOMPARE(controller.speed(), 700);
    QVERIFY(controller.marquee().startsWith("Retrouvez les résultats en direct sur internet à l'adresse: "));
    QVERIFY(controller.displayMarquee());
    QVERIFY(controller.positionChecked() && controller.progressChecked() && controller.trendChecked());
}

void TestController::settingPattern_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("other");
    QTest::newRow("fontRatio") << "fontRatio" << QVariant(55);
    QTest::newRow("speed") << "speed" << QVariant(5000);
    QTest::newRow("marquee") << "marquee" << QVariant("Finales à 14h");
    QTest::newRow("displayMarquee") << "displayMarquee" << QVariant(false);
    QTest::newRow("positionChecked") << "positionChecked" << QVariant(false);
    QTest::newRow("progressChecked") << "progressChecked" << QVariant(false);
    QTest::newRow("trendChecked") << "trendChecked" << QVariant(false);
    QTest::newRow("keepResultsOffline") << "keepResultsOffline" << QVariant(true);
    QTest::newRow("signalChanges") << "signalChanges" << QVariant(false);
    QTest::newRow("rotation") << "rotation" << QVariant(270);
    QTest::newRow("margin") << "margin" << QVariant(10);
    QTest::newRow("panelPage") << "panelPage" << QVariant(4);
    QTest::newRow("fullScreen") << "fullScreen" << QVariant(true);
}

void TestController::settingPattern()
{
    QFETCH(QString, key);
    QFETCH(QVariant, other);
    // An unknown key in the data rows stops the run here.
    const Setting s = setting(key);

    Controller controller(nullptr, addresses({}));
    QSignalSpy spy(&controller, s.signal);
    QVERIFY(spy.isValid());

    // The current value: nothing stored, nothing emitted.
    s.write(controller, s.read(controller));
    // Writing the value the controller already has must neither emit nor create the key in the
    // store.
    QCOMPARE(spy.count(), 0);
    QVERIFY(!QSettings().contains(key));

    // Another value is in the store before the change is announced.
    StoreProbe probe(key);
    // A direct connection runs record() inside the emit, so the probe captures the store as it is
    // while the signal is being delivered.
    QVERIFY(connect(&controller, s.signal, &probe, SLOT(record())));
    s.write(controller, other);
    QCOMPARE(s.read(controller), other);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0), other);
    // Compared as text, since the value read back from the store need not keep the type it was
    // written with; a match shows the store was written before the signal went out.
    QCOMPARE(probe.stored.toString(), other.toString());
}

void TestController::steps_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("expected");
    // Font ratio steps by 5 and speed by 10; a step happens only while the start is inside the
    // bound, so 100 up and 30 down stay, while a stored 32 still steps down to 27.
    QTest::newRow("font up from 95") << "fontRatio" << 95 << true << 100;
    QTest::newRow("font up at 100 stays") << "fontRatio" << 100 << true << 100;
    QTest::newRow("font down at 30 stays") << "fontRatio" << 30 << false << 30;
    QTest::newRow("font down from stored 32") << "fontRatio" << 32 << false << 27;
    QTest::newRow("font down at 27 stays") << "fontRatio" << 27 << false << 27;
    QTest::newRow("speed up at 2000 stays") << "speed" << 2000 << true << 2000;
    QTest::newRow("speed down at 100 stays") << "speed" << 100 << false << 100;
    QTest::newRow("speed up from 1990") << "speed" << 1990 << true << 2000;
    // A stored speed above the 2000 cap cannot step further up but steps down by 10, for example
    // 5000 to 4990.
    QTest::newRow("speed up at stored 5000 stays") << "speed" << 5000 << true << 5000;
    QTest::newRow("speed down from stored 5000") << "speed" << 5000 << false << 4990;
    // Rotation moves in quarter turns and wraps, so 270 up gives 0 and 0 down gives 270.
    QTest::newRow("rotation up from 0") << "rotation" << 0 << true << 90;
    QTest::newRow("rotation up from 270 wraps") << "rotation" << 270 << true << 0;
    QTest::newRow("rotation down from 0 wraps") << "rotation" << 0 << false << 270;
    QTest::newRow("rotation down from 180") << "rotation" << 180 << false << 90;
    // Margin steps by 1 between 0 and 10 with no wrap.
    QTest::newRow("margin up from 0") << "margin" << 0 << true << 1;
    QTest::newRow("margin up at 10 stays") << "margin" << 10 << true << 10;
    QTest::newRow("margin down at 0 stays") << "margin" << 0 << false << 0;
    QTest::newRow("margin down from 10") << "margin" << 10 << false << 9;
}

void TestController::steps()
{
    QFETCH(QString, key);
    QFETCH(int, start);
    QFETCH(bool, increase);
    QFETCH(int, expected);

    using Step = void (Controller::*)();
    // Maps each key to its decrement and increment slots, so one test body can run the step for
    // any row.
    static const QHash<QString, QPair<Step, Step>> stepSlots {
        { "fontRatio", { &Controller::decFontRatio, &Controller::incFontRatio } },
        { "speed", { &Controller::decSpeed, &Controller::incSpeed } },
        { "rotation", { &Controller::decRotation, &Controller::incRotation } },
        { "margin", { &Controller::decMargin, &Controller::incMargin } },
    };
    // The start value goes into the store before the Controller is built, which is how values
    // outside the normal step range are reached.
    QSettings().setValue(key, start);
    Controller controller(nullptr, addresses({}));
    const Setting s = setting(key);
    QCOMPARE(s.read(controller).toInt(), start);
    QSignalSpy spy(&controller, s.signal);
    (controller.*(increase ? stepSlots[key].second : stepSlots[key].first))();
    QCOMPARE(s.read(controller).toInt(), expected);
    // A step blocked at a bound emits nothing, though the store still has to hold the unchanged
    // value.
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
    QCOMPARE(QSettings().value(key).toInt(), expected);
}

void TestController::storedValuesSurviveARestart()
{
    {
        // Changes made through this first controller only reach the second one through the store,
        // since this one is destroyed at the end of the block.
        Controller controller(nullptr, addresses({}));
        controller.setPositionChecked(false);
        controller.setMarquee("Bienvenue au concours");
        controller.incFontRatio();
        controller.decSpeed();
        controller.setKeepResultsOffline(true);
        controller.setSignalChanges(false);
        controller.decRotation();
        controller.incMargin();
        controller.incMargin();
        controller.setPanelPage(4);
        controller.setFullScreen(true);
    }
    LogCapture log;
    Controller restarted(nullptr, addresses({}));
    QVERIFY(!restarted.positionChecked());
    QCOMPARE(restarted.marquee(), QStringLiteral("Bienvenue au concours"));
    // 90 plus one step of 5 gives 95, 700 minus 10 gives 690, 0 rotated down wraps to 270, and two
    // margin steps from 0 give 2.
    QCOMPARE(restarted.fontRatio(), 95);
    QCOMPARE(restarted.speed(), 690);
    QVERIFY(restarted.keepResultsOffline());
    QVERIFY(!restarted.signalChanges());
    QCOMPARE(restarted.rotation(), 270);
    QCOMPARE(restarted.margin(), 2);
    QCOMPARE(restarted.panelPage(), 4);
    QVERIFY(restarted.fullScreen());
    // Values written through the setters must always read back as usable on the next start.
    QCOMPARE(linesContaining(log, QStringLiteral("is unusable")), 0);
}

void TestController::unusableStoredValuesFallBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warns");
    // Each row stores a raw value; expected is what the getter gives afterwards, read as an int so
    // booleans show as 0 or 1, and warns says whether one "is unusable" warning is logged.
    QTest::newRow("speed 0 would restart the step without end") << "speed" << QVariant(0) << 700 << true;
    QTest::newRow("negative speed") << "speed" << QVariant(-10) << 700 << true;
    QTest::newRow("speed not a number") << "speed" << QVariant("vite") << 700 << true;
    QTest::newRow("speed 5000 kept") << "speed" << QVariant(5000) << 5000 << false;
    QTest::newRow("font ratio 0") << "fontRatio" << QVariant(0) << 90 << true;
    QTest::newRow("font ratio huge") << "fontRatio" << QVariant(1000000) << 90 << true;
    QTest::newRow("font ratio 150 kept") << "fontRatio" << QVariant(150) << 150 << false;
    // An unreadable boolean falls back to that setting's own default: false for
    // keepResultsOffline, true for signalChanges.
    QTest::newRow("keep offline maybe") << "keepResultsOffline" << QVariant("maybe") << 0 << true;
    // A stored text "1" still counts as true and is not warned about.
    QTest::newRow("keep offline typed 1") << "keepResultsOffline" << QVariant("1") << 1 << false;
    QTest::newRow("signal changes maybe") << "signalChanges" << QVariant("maybe") << 1 << true;
    QTest::newRow("signal changes false kept") << "signalChanges" << QVariant(false) << 0 << false;
    QTest::newRow("full screen 2") << "fullScreen" << QVariant(2) << 0 << true;
    QTest::newRow("rotation 45") << "rotation" << QVariant(45) << 0 << true;
    QTest::newRow("rotation abc") << "rotation" << QVariant("abc") << 0 << true;
    QTest::newRow("rotation 360") << "rotation" << QVariant(360) << 0 << true;
    // Stored as the text "180", which still reads as the allowed rotation 180.
    QTest::newRow("rotation 180 kept") << "rotation" << QVariant("180") << 180 << false;
    QTest::newRow("margin -1") << "margin" << QVariant(-1) << 0 << true;
    QTest::newRow("margin 11") << "margin" << QVariant(11) << 0 << true;
    QTest::newRow("margin 10 kept") << "margin" << QVariant(10) << 10 << false;
    QTest::newRow("page 9") << "panelPage" << QVariant(9) << 0 << true;
    QTest::newRow("page -1") << "panelPage" << QVariant(-1) << 0 << true;
    QTest::newRow("page 4 kept") << "panelPage" << QVariant(4) << 4 << false;
}

void TestController::unusableStoredValuesFallBack()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    QFETCH(bool, warns);

    QSettings().setValue(key, stored);
    // The capture has to start before the Controller is built, because the stored values are read
    // and checked in its constructor.
    LogCapture log;
    Controller controller(nullptr, addresses({}));
    QCOMPARE(setting(key).read(controller).toInt(), expected);
    // The warning quotes both the key and the stored value as text, so it pins down which value
    // was refused.
    QCOMPARE(linesContaining(log, QStringLiteral("Stored setting \"%1\" = \"%2\" is unusable").arg(key, stored.toString())),
        warns ? 1 : 0);
}

void TestController::marqueeIsBounded_data()
{
    QTest::addColumn<bool>("stored"); // in the store at start, or set through the slot
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning"); // empty: none

    // One QString holds UTF-16 units, so the cap and every length below count those units, not
    // whole characters.
    const int max = 32767; // what the marquee page's text field holds
    const QString longest(max, QLatin1Char('a'));
    const QString tooLong = longest + QStringLiteral("bcd");
    // The four-byte UTF-8 sequence becomes a surrogate pair of two units, placed at units max-1
    // and max, so the full text is max+2 units long.
    const QString pairAtTheEnd = QString(max - 1, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x8E\xAF") + "b";
    QTest::newRow("stored, longest kept") << true << longest << longest << QString();
    QTest::newRow("stored, too long") << true << tooLong << longest
                                      << QStringLiteral("The stored marquee has %1 characters: only the first %2 are shown")
                                             .arg(max + 3).arg(max);
    QTest::newRow("set, longest kept") << false << longest << longest << QString();
    QTest::newRow("set, too long") << false << tooLong << longest
                                   << QStringLiteral("A marquee of %1 characters is cut to its first %2").arg(max + 3).arg(max);
    // A cut at max would split the pair and leave half a character, so the text is cut one unit
    // earlier, at max-1.
    QTest::newRow("set, cut before a surrogate pair")
        << false << pairAtTheEnd << QString(max - 1, QLatin1Char('a'))
        << QStringLiteral("A marquee of %1 characters is cut to its first %2").arg(max + 2).arg(max - 1);
}

void TestController::marqueeIsBounded()
{
    QFETCH(bool, stored);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, warning);

    if (stored)
        QSettings().setValue("marquee", text);
    LogCapture log;
    Controller controller(nullptr, addresses({}));
    // Connected after construction, so a cut made while reading the store cannot show up here; the
    // stored rows then expect no signal at all.
    QSignalSpy spy(&controller, &Controller::marqueeChanged);
    QVERIFY(spy.isValid());
    if (!stored)
        controller.setMarquee(text);

    QCOMPARE(controller.marquee(), expected);
    // Each row expects its warning logged exactly once; a row with no warning expects no such
    // line.
    QCOMPARE(log.count(warning), warning.isEmpty() ? 0 : 1);
    if (stored) {
        // Shown cut, never rewritten behind the operator's back.
        QCOMPARE(spy.count(), 0);
        // The store keeps the full over-long text; only the value shown is cut.
        QCOMPARE(QSettings().value("marquee").toString(), text);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), expected);
        QCOMPARE(QSettings().value("marquee").toString(), expected);
    }
    // The view's text field hands the same text back: nothing changes any more.
    controller.setMarquee(controller.marquee());
    // The stored case still counts no signal, although the shown text is shorter than what the
    // store holds.
    QCOMPARE(spy.count(), stored ? 0 : 1);
}

void TestController::quitOnlyAsks()
{
    Controller controller(nullptr, addresses({}));
    QSignalSpy spy(&controller, &Controller::needToQuit);
    controller.quit();
    QCOMPARE(spy.count(), 1);
    // quit only emits needToQuit and leaves the store empty, with no key written on the way out.
    QVERIFY(QSettings().allKeys().isEmpty());
}

void TestController::statusSituations_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("busy");

    // With no address the user is asked to connect the device and nothing is busy; with addresses
    // they are listed joined by commas and the busy ring shows; once connected the message is
    // empty.
    QTest::newRow("no network") << QStringList {} << false
                                << "Cet appareil n'est connecté à aucun réseau.\nVeuillez le connecter."
                                << "v4.0 | Aucun réseau détecté" << false;
    QTest::newRow("waiting, two addresses")
        << QStringList { "192.168.1.20", "10.0.0.7" } << false
        << "Connecté au réseau\nIP: 192.168.1.20,10.0.0.7\nEn attente de VOLARC..." << "v4.0 | En attente de VOLARC..."
        << true;
    QTest::newRow("connected") << QStringList { "192.168.1.20" } << true << QString()
                               << "v4.0 | Connecté au serveur VOLARC" << false;
}

void TestController::statusSituations()
{
    QFETCH(QStringList, addresses);
    QFETCH(bool, connected);
    QFETCH(QString, message);
    QFETCH(QString, status);
    QFETCH(bool, busy);

    // The local QStringList hides the helper of the same name, so the helper is reached through
    // the global scope.
    Controller controller(nullptr, ::addresses(addresses));
    QSignalSpy messages(&controller, &Controller::messageChanged);
    QSignalSpy statuses(&controller, &Controller::statusChanged);
    QSignalSpy busies(&controller, &Controller::busyChanged);
    // Every evaluation announces all three, changed or not.
    connected ? controller.connected() : controller.disconnected(QStringLiteral("Délai dépassé"));
    QCOMPARE(controller.message(), message);
    QCOMPARE(controller.status(), status);
    QCOMPARE(controller.busy(), busy);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(busies.count(), 1);
    QCOMPARE(statuses.at(0).at(0).toString(), status);
}

void TestController::connectionStopsAndRestartsTheEvaluation()
{
    int calls = 0;
    Controller controller(nullptr, addresses({ "10.0.0.5" }, &calls));
    // The constructor reads the addresses once straight away, before any timer fires.
    QCOMPARE(calls, 1);
    controller.connected();
    QCOMPARE(calls, 1); // the addresses are not read while connected
    QVERIFY(controller.message().isEmpty());
    // Waiting more than one status interval shows the periodic evaluation is stopped, not just
    // delayed, while connected.
    QTest::qWait(Controller::StatusIntervalMs + 300);
    QCOMPARE(calls, 1);

    controller.disconnected(QStringLiteral("Déconnecté de VOLARC serveur"));
    // Losing the connection evaluates at once, reading the addresses again without waiting for the
    // timer.
    QCOMPARE(calls, 2);
    QCOMPARE(controller.message(), QStringLiteral("Connecté au réseau\nIP: 10.0.0.5\nEn attente de VOLARC..."));
    QVERIFY(controller.busy());
}

void TestController::networkAppearsWithinAnEvaluationPeriod()
{
    QStringList current;
    // The source reads current by reference, so changing the list later is seen on the next
    // evaluation.
    Controller controller(nullptr, [&current] { return current; });
    QVERIFY(!controller.busy());
    current = QStringList { "192.168.1.20" };
    // The new address must be picked up by the periodic evaluation alone, within one interval plus
    // a margin.
    QTRY_VERIFY_WITH_TIMEOUT(controller.busy(), Controller::StatusIntervalMs + 1500);
    QCOMPARE(controller.message(), QStringLiteral("Connecté au réseau\nIP: 192.168.1.20\nEn attente de VOLARC..."));
}

void TestController::offlineResults_data()
{
    // Each step is "HH:mm:ss action"; each expected state is "overlays | badge | last update",
    // overlays being "box" while the waiting box and busy ring show and "-" when they do not.
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("states");

    const QStringList sequence { "09:59:00 demonstration", "10:00:00 connect", "10:00:05 document",
        "10:01:30 lose", "10:02:00 evaluate", "10:03:00 attempt fails", "10:06:29 evaluate", "10:06:30 evaluate",
        "10:07:00 document", "10:08:00 connect" };
    // While kept offline, losing the connection at 10:01:30 shows the badge with the minute and
    // keeps the overlays hidden until 10:06:30, five minutes later; one second earlier they are
    // still hidden.
    QTest::newRow("kept offline") << true << sequence
                                  << QStringList { "box |  | --:--:--", "- |  | --:--:--", "- |  | 10:00:05",
                                         "- | Hors ligne depuis 10:01 | 10:00:05", "- | Hors ligne depuis 10:01 | 10:00:05",
                                         "- | Hors ligne depuis 10:01 | 10:00:05", "- | Hors ligne depuis 10:01 | 10:00:05",
                                         "box | Hors ligne depuis 10:01 | 10:00:05",
                                         "box | Hors ligne depuis 10:01 | 10:07:00", "- |  | 10:07:00" };
    // With the setting off, the overlays return at once when the connection is lost and no badge
    // is ever shown.
    QTest::newRow("setting off") << false << sequence
                                 << QStringList { "box |  | --:--:--", "- |  | --:--:--", "- |  | 10:00:05",
                                        "box |  | 10:00:05", "box |  | 10:00:05", "box |  | 10:00:05",
                                        "box |  | 10:00:05", "box |  | 10:00:05", "box |  | 10:07:00", "- |  | 10:07:00" };
    // A document shown before the connection was made does not count, so a loss with no server
    // document brings the overlays straight back.
    QTest::newRow("lost before any server document")
        << true << QStringList { "09:59:00 demonstration", "10:00:00 connect", "10:01:30 lose", "10:02:00 evaluate" }
        << QStringList { "box |  | --:--:--", "- |  | --:--:--", "box |  | --:--:--", "box |  | --:--:--" };
    // Turning the setting on after the loss hides the overlays and shows the badge at once.
    QTest::newRow("switched on while offline")
        << false << QStringList { "10:00:00 connect", "10:00:05 document", "10:01:30 lose", "10:02:00 keep" }
        << QStringList { "- |  | --:--:--", "- |  | 10:00:05", "box |  | 10:00:05",
               "- | Hors ligne depuis 10:01 | 10:00:05" };
    // A clock earlier than the time of the loss brings the overlays back.
    QTest::newRow("clock set back while offline")
        << true << QStringList { "10:00:00 connect", "10:00:05 document", "10:01:30 lose", "09:00:00 evaluate" }
        << QStringList { "- |  | --:--:--", "- |  | 10:00:05", "- | Hors ligne depuis 10:01 | 10:00:05",
               "box | Hors ligne depuis 10:01 | 10:00:05" };
}

void TestController::offlineResults()
{
    QFETCH(bool, keep);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, states);
    // Each step has exactly one expected state, checked right after that step.
    QCOMPARE(steps.size(), states.size());

    QSettings().setValue("keepResultsOffline", keep);
    QDateTime now;
    // The third argument is the clock the controller reads, so each step sets now before acting
    // and every timestamp comes from the step's own time.
    Controller controller(nullptr, addresses({ "192.168.1.20" }), [&now] { return now; });
    QSignalSpy waiting(&controller, &Controller::waitingShownChanged);
    QSignalSpy badge(&controller, &Controller::offlineTextChanged);
    QVERIFY(waiting.isValid() && badge.isValid());
    bool connected = false;
    for (int i = 0; i < steps.size(); ++i) {
        const QString time = steps.at(i).section(QLatin1Char(' '), 0, 0);
        const QString action = steps.at(i).section(QLatin1Char(' '), 1);
        // Only the time of day changes from step to step; an unparsable time makes now invalid and
        // fails the next check.
        now = QDateTime(QDate(2026, 6, 14), QTime::fromString(time, QStringLiteral("HH:mm:ss")));
        QVERIFY(now.isValid());
        if (action == QLatin1String("connect")) {
            controller.connected();
            connected = true;
        } else if (action == QLatin1String("lose") || action == QLatin1String("attempt fails")) {
            controller.disconnected(QString());
            connected = false;
        } else if (action == QLatin1String("evaluate")) {
            // Runs the periodic evaluation by name at once, so it has to be invokable through the
            // meta-object, which lets the test skip waiting for the timer.
            QVERIFY(QMetaObject::invokeMethod(&controller, "checkConnectionStatus"));
        } else if (action == QLatin1String("keep")) {
            controller.setKeepResultsOffline(true);
        } else {
            QVERIFY(action == QLatin1String("demonstration") || action == QLatin1String("document"));
            // A demonstration and a server document both go through documentShown, and the tag
            // only makes the sequences easier to read.
            controller.documentShown();
        }
        const QString state = QStringLiteral("%1 | %2 | %3")
                                  .arg(controller.waitingShown() ? "box" : "-", controller.offlineText(),
                                      controller.lastUpdateText().remove(QStringLiteral("Dernière mise à jour ")));
        QVERIFY(controller.lastUpdateText().startsWith(QStringLiteral("Dernière mise à jour ")));
        QCOMPARE(state, states.at(i));
        // The connection status texts stay what they always were.
        QCOMPARE(controller.busy(), !connected);
        QCOMPARE(controller.status(),
            connected ? QStringLiteral("v4.0 | Connecté au serveur VOLARC") : QStringLiteral("v4.0 | En attente de VOLARC..."));
        QCOMPARE(controller.message().isEmpty(), connected);
    }
    // Each change was announced once, with the value it changed to; nothing else was.
    int overlayChanges = 0;
    int badgeChanges = 0;
    // The initial state assumed for the controller: overlays showing and no badge, so a first
    // state of "-" counts as a change.
    QString previous = QStringLiteral("box |  | ");
    for (const QString& state : states) {
        // Adds the bool result of the comparison, so each changed field counts 1.
        overlayChanges += state.section(QLatin1String(" | "), 0, 0) != previous.section(QLatin1String(" | "), 0, 0);
        badgeChanges += state.section(QLatin1String(" | "), 1, 1) != previous.section(QLatin1String(" | "), 1, 1);
        previous = state;
    }
    // Each change has to emit exactly once, and an evaluation that changes nothing must not emit.
    QCOMPARE(waiting.count(), overlayChanges);
    QCOMPARE(badge.count(), badgeChanges);
    if (!waiting.isEmpty())
        QCOMPARE(waiting.last().at(0).toBool(), controller.waitingShown());
    if (!badge.isEmpty())
        QCOMPARE(badge.last().at(0).toString(), controller.offlineText());
}

// Runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestController)
#include "tst_controller.moc"
