/*
 * End-to-end tests that start the real display program as a child process, with a per-row config
 * folder holding a damaged, well-formed or unreadable settings file, or with no OpenGL to use.
 * Both tests merge the display's output into a log string and wait for expected lines to appear
 * before going on. A feeder process then sends a positions document to the port found free in
 * initTestCase, and the tests check the rows and default row height that the display logs. Each
 * run ends by terminating the display and requiring a normal exit with code 0.
 */
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The real display started on a device whose stored state is damaged, or that has no OpenGL: it
// must say so in its log, come up with defaults, take the server's documents and stop in order.
class TestBadStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damagedStateAtStart_data();
    void damagedStateAtStart();
    void withoutOpenGL_data();
    void withoutOpenGL();

private:
    // Starts the real display, its output gathered into *log (which must outlive the process: its
    // last output may come while it is destroyed).
    void startDisplay(QProcess& display, const QProcessEnvironment& environment, QString* log);

    // Holds the shared files and, below it, one config folder per data row, all removed when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    // Free local port found in initTestCase and passed to the feeder.
    quint16 m_port = 0;
};

void TestBadStart::startDisplay(QProcess& display, const QProcessEnvironment& environment, QString* log)
{
    display.setProcessEnvironment(environment);
    // Merged channels let messages written to the error channel end up in the same log as standard
    // output.
    display.setProcessChannelMode(QProcess::MergedChannels);
    connect(&display, &QProcess::readyReadStandardOutput, this,
        [&display, log] { *log += QString::fromLocal8Bit(display.readAllStandardOutput()); });
    // SCOREBOARD_BIN is set at build time to the display's path; it starts with no arguments.
    display.start(QStringLiteral(SCOREBOARD_BIN), QStringList());
}

void TestBadStart::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile document(m_dir.filePath("positions.json"));
    QVERIFY(document.open(QIODevice::WriteOnly));
    // A position document naming three entries, sent by the feeder in damagedStateAtStart.
    document.write(R"({"dataType": "position", "archerList": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    document.close();
    // A picture file whose contents are not a picture: a PNG signature and then noise.
    QFile picture(m_dir.filePath("corrupt.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x5a'));
    picture.close();

    // Listening on port 0 lets the system pick a free port; the probe closes when it goes out of
    // scope, leaving that port free for the feeder run.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    m_port = probe.serverPort();
}

void TestBadStart::damagedStateAtStart_data()
{
    // Empty means the test makes a folder in place of the settings file, so it cannot be read as a
    // file.
    QTest::addColumn<QByteArray>("settings"); // empty: the settings file is a folder
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("unexpected");
    QTest::addColumn<int>("rows"); // of the document, with the advert block when it is on

    const QString picture = QUrl::fromLocalFile(m_dir.filePath("corrupt.png")).toString();
    // The %1 is later replaced by the row's data tag, which names the row's own config folder;
    // QSettings uses Unknown Organization when no organization name is set.
    const QString settingsFile = m_dir.filePath("%1/Unknown Organization/scoreboard.conf");
    QTest::newRow("settings file is a folder")
        << QByteArray()
        << QStringList { "The settings file \"" + settingsFile.arg("settings file is a folder")
               + "\" cannot be read: defaults are used" }
        << QStringList { "is damaged" } << 4;
    // Garbage before the first section plus unusable rowHeight and speed values; the warnings must
    // name each refused value, and the advert picture is the corrupt file, which still adds six
    // rows.
    QTest::newRow("garbage and unusable values, corrupt advert picture")
        << ("\x01\xff garbage ]]] [[\n[General]\nrowHeight=0\nspeed=-3\nfontRatio=@Variant(oops)\n"
            "displayAdvert=true\nadvertFile="
               + picture.toUtf8() + "\n")
        << QStringList { "The settings file \""
                   + settingsFile.arg("garbage and unusable values, corrupt advert picture")
                   + "\" is damaged: defaults are used where needed",
               "Stored setting \"rowHeight\" = \"0\" is unusable", "Stored setting \"speed\" = \"-3\" is unusable",
               "Cannot load the advert picture " + picture }
        << QStringList { "cannot be read" } << 4 + 6;
    // A well-formed file must give neither the damaged nor the unreadable message.
    QTest::newRow("sound settings file") << QByteArray("[General]\nspeed=800\n") << QStringList()
                                         << QStringList { "is damaged", "cannot be read" } << 4;
}

void TestBadStart::damagedStateAtStart()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, unexpected);
    QFETCH(int, rows);

    const QString config = m_dir.filePath(QTest::currentDataTag());
    const QString settingsFile = config + "/Unknown Organization/scoreboard.conf";
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
    if (settings.isEmpty()) {
        // A folder at the file's path makes the settings unreadable without any file contents.
        QVERIFY(QDir().mkpath(settingsFile));
    } else {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Offscreen platform and software renderer let the display run with no screen and no GPU.
    environment.insert("QT_QUICK_BACKEND", "software");
    // Points the display's QSettings at this row's folder, so rows never share stored state.
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_RUNTIME_DIR", m_dir.filePath("runtime"));
    QString log;
    QProcess display;
    startDisplay(display, environment, &log);
    QVERIFY(display.waitForStarted());
    // The feeder starts only once the display logs its listener, and each expected warning gets
    // its own timeout with the full log printed on failure.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("Hello listener started"), 10000);
    for (const QString& line : expected)
        QTRY_VERIFY2_WITH_TIMEOUT(log.contains(line), qPrintable(line + "\n--- log:\n" + log), 10000);

    QProcess feeder;
    feeder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Sends every 200 ms, announcing itself at the same rate, so the document arrives soon after
    // the display can hear it.
    feeder.start(QStringLiteral(FEEDER_BIN),
        { "--port", QString::number(m_port), "--hello-interval", "200", "--interval", "200", m_dir.filePath("positions.json") });
    QVERIFY(feeder.waitForStarted());
    // The default row height.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("# rows: %1  rowHeight: 30  ").arg(rows)), 10000);
    feeder.kill();
    feeder.waitForFinished();

    // terminate() asks the display to stop instead of killing it, so a normal exit with code 0
    // shows it handles the request and shuts down in order.
    display.terminate();
    QVERIFY(display.waitForFinished(10000));
    QCOMPARE(display.exitStatus(), QProcess::NormalExit);
    QCOMPARE(display.exitCode(), 0);
    for (const QString& text : unexpected)
        QVERIFY2(!log.contains(text), qPrintable(text + "\n--- log:\n" + log));
}

void TestBadStart::withoutOpenGL_data()
{
    QTest::addColumn<QString>("backend"); // QT_QUICK_BACKEND; empty: unset
    QTest::addColumn<QString>("choice"); // the renderer line

    // With no backend set and no display server, the display must find it cannot make an OpenGL
    // context and choose the software renderer on its own.
    QTest::newRow("no OpenGL to be had") << QString()
                                         << "No OpenGL context can be made: drawing with the software renderer";
    QTest::newRow("renderer asked for") << "software" << "Renderer chosen by QT_QUICK_BACKEND = \"software\"";
}

// With no display server the offscreen platform has no OpenGL at all: the display must still draw
// its demonstration document and stop in order.
void TestBadStart::withoutOpenGL()
{
    QFETCH(QString, backend);
    QFETCH(QString, choice);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these drops any renderer choice and any display server inherited from the
    // environment running the tests.
    for (const char* name : { "QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "DISPLAY", "WAYLAND_DISPLAY" })
        environment.remove(name);
    if (!backend.isEmpty())
        environment.insert("QT_QUICK_BACKEND", backend);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", m_dir.filePath(QTest::currentDataTag()));
    environment.insert("XDG_RUNTIME_DIR", m_dir.filePath("runtime"));
    QString log;
    QProcess display;
    startDisplay(display, environment, &log);
    QVERIFY(display.waitForStarted());
    // Stops waiting early if the display exits, so a crash fails at once with the log shown.
    QTRY_VERIFY2_WITH_TIMEOUT(log.contains("First frame shown") || display.state() == QProcess::NotRunning,
        qPrintable(log), 10000);
    QVERIFY2(log.contains("First frame shown"), qPrintable(log));
    // The scroll area height the log must report after the first frame.
    QVERIFY2(log.contains("setScrollAreaHeight= 600"), qPrintable(log));
    // The renderer choice must be logged exactly once, as the line the row expects.
    QCOMPARE(log.count(choice), 1);

    display.terminate();
    QVERIFY(display.waitForFinished(10000));
    QCOMPARE(display.exitStatus(), QProcess::NormalExit);
    QCOMPARE(display.exitCode(), 0);
    QVERIFY2(!log.contains("FATAL"), qPrintable(log));
}

QTEST_GUILESS_MAIN(TestBadStart)
#include "tst_badstart.moc"
