#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Two documents that the log tells apart by their row counts: 3 position rows, 8 match rows.
const char* kPositions = R"({"dataType": "position", "title": "DEPART 1", "archerList": [
  {"name": "MARTIN Léa", "position": "1A", "categ": "Arc classique"}, {"name": "B"}, {"name": "C"}]})";
const char* kMatches = R"({"dataType": "matches", "title": "Finale", "targetList": [
  {"target": 1, "categ": "H", "archerList": [{"name": "A"}, {"name": "B"}]},
  {"target": 2, "categ": "F", "archerList": [{"name": "C"}, {"name": "D"}]}]})";
}

// The display and the simulator as separate processes, exactly as at a venue, checked through
// the display's log.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void documentsDropsAndRestartsOfTheServer();
    void cleanupTestCase();

private:
    void startFeeder();
    int count(const QString& text) const { return m_log.count(text); }

    QTemporaryDir m_dir;
    QProcess m_display;
    QProcess m_feeder;
    QString m_log;
    quint16 m_port = 0;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const auto& file : { std::make_pair("1-positions.json", kPositions), std::make_pair("2-matches.json", kMatches) }) {
        QFile out(m_dir.filePath(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    m_port = probe.serverPort();
    probe.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    environment.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", m_dir.filePath("runtime"));
    m_display.setProcessEnvironment(environment);
    m_display.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_display, &QProcess::readyReadStandardOutput, this,
        [this] { m_log += QString::fromLocal8Bit(m_display.readAllStandardOutput()); });
    m_display.start(QStringLiteral(SCOREBOARD_BIN), QStringList());
    QVERIFY(m_display.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains("Hello listener started"), 10000);
}

void TestEndToEnd::startFeeder()
{
    m_feeder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_feeder.start(QStringLiteral(FEEDER_BIN),
        { "--port", QString::number(m_port), "--hello-interval", "200", "--interval", "150", "--broken-every", "2",
            "--drop-after", "3", "--segment", "40", "--segment-delay", "2", "--pretty", "crlf", m_dir.path() });
    QVERIFY(m_feeder.waitForStarted());
}

void TestEndToEnd::documentsDropsAndRestartsOfTheServer()
{
    const QString positions = QStringLiteral("# rows: 4  rowHeight:");
    const QString matches = QStringLiteral("# rows: 8  rowHeight:");

    startFeeder();
    QTRY_VERIFY_WITH_TIMEOUT(count("Connected to VOLARC") >= 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_log.count(positions) >= 1 && m_log.count(matches) >= 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains("Parsing error: "), 10000); // the feeder's broken document
    // The feeder drops every third document: the display sees it and comes back on the next hello.
    QTRY_VERIFY_WITH_TIMEOUT(count("Disconnecting from server") >= 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(count("Connected to VOLARC") >= 2, 10000);

    // The server dies: the display notices, then finds the new one by itself.
    m_feeder.kill();
    m_feeder.waitForFinished();
    const int drops = count("Disconnected from VOLARC");
    QTRY_VERIFY_WITH_TIMEOUT(count("Disconnected from VOLARC") > drops, 10000);
    const int shown = m_log.count(positions) + m_log.count(matches);
    const int connections = count("Connected to VOLARC");
    startFeeder();
    QTRY_VERIFY_WITH_TIMEOUT(count("Connected to VOLARC") > connections, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_log.count(positions) + m_log.count(matches) > shown, 10000);
    m_feeder.kill();
    m_feeder.waitForFinished();

    // A service manager stopping it: the same orderly way out as a quit from the screen.
    m_display.terminate();
    QVERIFY(m_display.waitForFinished(10000));
    QCOMPARE(m_display.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_display.exitCode(), 0);
    m_log += QString::fromLocal8Bit(m_display.readAllStandardOutput());
    QVERIFY(m_log.contains("Closing SocketAdapter"));

    // Every line the display wrote is a log line (or the continuation of a multi-line text).
    const QRegularExpression line(R"(^(DEBUG|INFO|WARNING|CRITICAL|FATAL)\|\d\d:\d\d:\d\d\.\d\d\d\|[^|]*,\d+\|)");
    int logLines = 0;
    for (const QString& text : m_log.split('\n', Qt::SkipEmptyParts)) {
        logLines += line.match(text).hasMatch();
        QVERIFY2(line.match(text).hasMatch() || !text.contains('|'), qPrintable(text));
    }
    QVERIFY(logLines > 20);
    QVERIFY2(!m_log.contains("qrc:/qml"), "the views logged a warning");
}

void TestEndToEnd::cleanupTestCase()
{
    if (m_feeder.state() != QProcess::NotRunning)
        m_feeder.kill();
    if (m_display.state() != QProcess::NotRunning)
        m_display.kill();
    m_feeder.waitForFinished();
    m_display.waitForFinished();
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
